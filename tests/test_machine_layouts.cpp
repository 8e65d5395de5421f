// Other machines' character sets read by their layouts: a ROM built here from
// glyphs that each show their own code, placed by character into exactly the
// slots the machine's chart says, the stand-ins named, the codes without a
// character left out; and the files that do not fit the layout refused.

#include "formats/loader/font_file.h"
#include "formats/machines/machine_font.h"
#include "formats/machines/machine_layouts.h"
#include "model/slot_tables.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace tvc;

namespace {

// A glyph that no other code shares and that is never blank.
Glyph glyph_of_code(int code) {
    // The code itself is in the second byte, which makes the glyphs differ; the fixed 0x81 keeps
    // code 0 from being blank. Code 0x41 gives 81 41 BE 42 1B 18 24 7E. Codes must stay within 0
    // to 255, as the casts cut off higher bits.
    return {0x81,
            static_cast<std::uint8_t>(code),
            static_cast<std::uint8_t>(0xFF - code),
            0x42,
            static_cast<std::uint8_t>(code ^ 0x5A),
            0x18,
            0x24,
            0x7E};
}

// The ROM of `count` glyphs from `first`, stored in the order `position`
// gives (the index in the file of each code), after `offset` bytes.
QByteArray rom(int first, int count, int (*position)(int code), int offset = 0) {
    // The fill shows in the bytes before `offset`. A reader that starts at the wrong place gets
    // 0x55 patterns or shifted glyphs, not blanks that could pass for missing ones.
    QByteArray bytes(offset + count * 8, '\x55');
    for (int code = first; code < first + count; ++code) {
        const Glyph g = glyph_of_code(code);
        // `position` must map the codes one to one onto 0 to count - 1, or the writes leave gaps
        // or run past the end. With zx_position and offset 24, code 0x41 goes to 24 + 33 * 8 =
        // 288.
        const int at = offset + position(code) * 8;
        for (int r = 0; r < 8; ++r)
            bytes[at + r] = static_cast<char>(g[r]);
    }
    return bytes;
}

int zx_position(int code) {
    return code - 32;
}
int same_position(int code) {
    return code;
}
// The Atari keeps ATASCII 32..95 first, then the graphics 0..31, then 96..127.
int atari_position(int code) {
    // Code 0 goes to index 64, 32 to 0, 95 to 63, and from 96 on the index is the code. The three
    // ranges together cover 0 to 127 once.
    return code < 32 ? code + 64 : (code < 96 ? code - 32 : code);
}

struct Expected {
    int slot;
    // This is the machine's own code, the one glyph_of_code drew, and not a Unicode value or an
    // index in the file.
    int code; // -1: the slot stays blank and is listed as missing
};

} // namespace

// Lets the type be a column of a test table. The macro specialises a template of the global
// namespace, so it has to stand outside the unnamed one.
Q_DECLARE_METATYPE(std::vector<Expected>)

class TestMachineLayouts : public QObject {
    Q_OBJECT
private slots:
    void glyphs_land_by_character_data();
    void glyphs_land_by_character();
    void file_that_does_not_fit_data();
    void file_that_does_not_fit();
    void an_atari_fnt_stays_a_tvc_font();
    void a_raw_dump_by_the_page_given();
};

void TestMachineLayouts::glyphs_land_by_character_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<std::vector<Expected>>("expected");
    QTest::addColumn<QStringList>("stand_ins");

    // In this set 0x5E is an arrow up and 0x60 a pound sign. So slots 62 and 64, ASCII's ^ and `,
    // stay blank, while the arrow stands in for ▲ in slot 115.
    QTest::newRow("ZX Spectrum") << "zx" << rom(32, 96, zx_position)
                                 << std::vector<Expected>{{33, 0x41},  {65, 0x61}, {94, 0x7E},
                                                          {0, 0x20},   {62, -1},   {64, -1},
                                                          {115, 0x5E}, {114, -1},  {96, -1}}
                                 << QStringList{"▲ ← ↑"};
    // 0x60 is a diamond and 0x7E a triangle here, so slots 64 and 94 stay blank and those glyphs
    // go to 123 and 117. The codes are ATASCII: code 0x00, expected in slot 114, is stored at
    // index 64 of the file.
    QTest::newRow("Atari in its internal order")
        << "atari" << rom(0, 128, atari_position)
        << std::vector<Expected>{{33, 0x41},  {65, 0x61},  {92, 0x7C},  {114, 0x00}, {120, 0x14},
                                 {115, 0x1C}, {116, 0x1D}, {117, 0x7E}, {118, 0x7F}, {123, 0x60},
                                 {64, -1},    {94, -1},    {96, -1}}
        << QStringList{"▲ ← ↑", "▼ ← ↓", "◄ ← ◀", "► ← ▶", "◆ ← ♦"};
    QTest::newRow("Amstrad CPC") << "cpc" << rom(0, 256, same_position)
                                 << std::vector<Expected>{{33, 0x41},  {62, 0xA0},  {115, 0xF4},
                                                          {116, 0xF5}, {117, 0xF7}, {118, 0xF6},
                                                          {114, 0xE4}, {119, 0xED}, {120, 0xE7},
                                                          {121, 0x8F}, {123, 0xE3}, {126, 0xE8},
                                                          {96, -1},    {101, -1},   {124, -1}}
                                 << QStringList{"◄ ← ◀", "► ← ▶", "◆ ← ♦", "▢ ← □"};
    // Codes below 0x20 count as glyphs too: slots 114, 119, 120 and 123 are filled from 0x03,
    // 0x0D, 0x07 and 0x04.
    QTest::newRow("MSX") << "msx" << rom(0, 256, same_position)
                         << std::vector<Expected>{{96, 0xA0},  {97, 0x82},  {98, 0xA1},
                                                  {99, 0xA2},  {100, 0x94}, {102, 0xA3},
                                                  {103, 0x81}, {106, 0x90}, {109, 0x99},
                                                  {112, 0x9A}, {105, -1},   {101, -1},
                                                  {114, 0x03}, {119, 0x0D}, {121, 0xDB},
                                                  {124, 0xD9}, {120, 0x07}, {123, 0x04},
                                                  {33, 0x41}}
                         << QStringList{"● ← •", "◆ ← ♦", "† ← ‡"};
}

void TestMachineLayouts::glyphs_land_by_character() {
    QFETCH(QString, layout);
    QFETCH(QByteArray, file);
    QFETCH(std::vector<Expected>, expected);
    const MachineLayout* row = machine_layout_named(layout);
    QVERIFY(row);
    // Checks the ROM built above against the layout's own size, so a wrong glyph count in the
    // table shows up here and not as misplaced glyphs.
    QCOMPARE(static_cast<qsizetype>(row->file_bytes), file.size());
    const FontImport result =
        place_machine_glyphs({reinterpret_cast<const std::uint8_t*>(file.constData()),
                              static_cast<std::size_t>(file.size())},
                             *row);
    QVERIFY2(result.font, qPrintable(result.refusal));
    for (const Expected& e : expected) {
        const Glyph placed = glyph_at(*result.font, e.slot);
        if (e.code < 0) {
            QVERIFY2(is_blank(placed), qPrintable(SLOT_NAMES[e.slot]));
            // The missing list calls the space "SPC", which is not its entry in SLOT_NAMES, so
            // slot 0 needs its own case.
            QVERIFY2(result.missing.contains(e.slot == 0 ? "SPC" : SLOT_NAMES[e.slot]),
                     qPrintable(SLOT_NAMES[e.slot]));
        } else {
            QVERIFY2(placed == glyph_of_code(e.code), qPrintable(SLOT_NAMES[e.slot]));
        }
    }
    QTEST(result.stand_ins, "stand_ins");
}

// The size needed is offset + count * 8: 96 * 8 = 768, 4096 + 8 = 4104, 1024 + 200 * 8 = 2624. A
// shorter file is refused; a longer one is read with a warning. The last row is exactly 24 + 768 =
// 792 bytes long.
void TestMachineLayouts::file_that_does_not_fit_data() {
    QTest::addColumn<QStringList>("options"); // layout name, or offset first count
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("status"); // the load's failure, or a warning
    QTest::newRow("a ZX set cut short")
        << QStringList{"zx"} << 700
        << "a fájl 700 bájtos, de a 0. bájttól kezdődő 96 karakterhez 768 bájt kellene";
    QTest::newRow("an offset beyond the file")
        << QStringList{"4096", "0", "1"} << 2048
        << "a fájl 2048 bájtos, de a 4096. bájttól kezdődő 1 karakterhez 4104 bájt kellene";
    QTest::newRow("a count beyond the file")
        << QStringList{"1024", "32", "200"} << 2048
        << "a fájl 2048 bájtos, de a 1024. bájttól kezdődő 200 karakterhez 2624 bájt kellene";
    QTest::newRow("a longer dump is read, with a warning")
        << QStringList{"zx"} << 800 << "a fájl 800 bájtos, ebből 768 bájtot olvastunk";
    QTest::newRow("a ROM dump's ASCII from an offset")
        << QStringList{"24", "32", "96"} << 24 + 96 * 8 << "";
}

void TestMachineLayouts::file_that_does_not_fit() {
    QFETCH(QStringList, options);
    QFETCH(int, size);
    QFETCH(QString, status);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("rom.bin");
    const int offset = options.size() == 3 ? options[0].toInt() : 0;
    QByteArray bytes = rom(32, 96, zx_position, offset);
    // Cuts the ROM or pads it with zeros to the row's size. For the ZX rows, 768 bytes become 700
    // or 800.
    bytes.resize(size, '\0');
    write_bytes(path, bytes);
    // One option names a built-in layout. Three give offset, first code and count of a raw dump,
    // with no code page.
    const MachineLayout layout =
        options.size() == 1 ? *machine_layout_named(options[0])
                            : raw_dump_layout(options[0].toULongLong(), options[1].toUInt(),
                                              options[2].toUInt(), nullptr);
    const FontLoad load = load_machine_font(path, layout);
    // "kellene" occurs only in the texts of refused files, so it separates them from the warning
    // and from the empty status.
    const bool refused = status.contains(QStringLiteral("kellene"));
    QCOMPARE(load.font.has_value(), !refused);
    if (refused) {
        // The message names the file without its folder, so the temporary path does not matter. A
        // refused load has no font, hence the return before the checks that read one.
        QCOMPARE(load.status_message, QStringLiteral("Hiba betöltéskor: rom.bin: ") + status);
        return;
    }
    QVERIFY(load.status_message.startsWith(QStringLiteral("Betöltve (")));
    // 0x41 and 0x7E lie far apart in the file, so a wrong offset or glyph size would show in at
    // least one of them.
    QCOMPARE(glyph_at(*load.font, 33), glyph_of_code(0x41));
    QCOMPARE(glyph_at(*load.font, 94), glyph_of_code(0x7E));
    if (!status.isEmpty())
        QVERIFY2(load.warnings.join(' ').contains(status), qPrintable(load.warnings.join(' ')));
}

// Without the layout asked for, a 1024-byte .fnt is the TVC's own raw font.
void TestMachineLayouts::an_atari_fnt_stays_a_tvc_font() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray atari = rom(0, 128, atari_position);
    write_bytes(dir.filePath("atari.fnt"), atari);
    const FontLoad load = load_font_file(dir.filePath("atari.fnt"));
    QVERIFY(load.font);
    // The whole file has to be compared: in this order the codes 32 to 95 already sit at 0 to 63,
    // where both readings agree. Index 114 holds code 0x72, while the Atari layout would put code
    // 0x00 there.
    QCOMPARE(bytes_of(*load.font), atari);
}

// Any other dump, read by the page the user names: CP437's letters in their
// slots, and the load says which page it was read by.
void TestMachineLayouts::a_raw_dump_by_the_page_given() {
    const QByteArray file = rom(0, 256, same_position, 16);
    const MachineLayout layout = raw_dump_layout(16, 0, 256, code_page_named(u"cp437"));
    // place_machine_glyphs gets the glyph bytes alone, so the 16 bytes before them are skipped
    // here although the layout also holds that offset. 2048 is 256 * 8.
    const FontImport result = place_machine_glyphs(
        {reinterpret_cast<const std::uint8_t*>(file.constData()) + 16, 2048}, layout);
    QVERIFY2(result.font, qPrintable(result.refusal));
    QCOMPARE(glyph_at(*result.font, 96), glyph_of_code(0xA0));  // á
    QCOMPARE(glyph_at(*result.font, 112), glyph_of_code(0x9A)); // Ü
    // CP437 has no ő, so its slot is reported and not filled with the glyph of another letter.
    QVERIFY(result.missing.contains("ő"));
    QCOMPARE(result.code_page.name, QStringLiteral("cp437"));
    // Given marks a page chosen by the caller, as opposed to Named for one that the font itself
    // states.
    QCOMPARE(result.code_page.origin, CodePageOrigin::Given);
}

QTEST_APPLESS_MAIN(TestMachineLayouts)
#include "test_machine_layouts.moc"
