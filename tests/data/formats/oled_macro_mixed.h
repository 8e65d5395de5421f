// Column-major 8x8 glyphs for a small OLED display, width and height first.
// Written for the C source import tests: a declaration through a macro, data
// commented out, decimals and hex mixed on one line, numbers in comments.
#define OLEDFONT(name) static const unsigned char name[]

OLEDFONT(tvc_columns) PROGMEM = {
    8, 8, // width, height
    0x00, 0x7C, 0x12, 0x11, 0x12, 0x7C, 0x00, 0x00, // 65 'A'
    /* 0x7F, 0x49, 0x49, 0x36 */ 0x00, 0x7F, 0x49, 0x49, 0x49, 0x36, 0x00, 0x00, // 66 'B'
    6, 14, 31, 0xFB, 31, 14, 6, 0, // 128
};
