#include "worst_inputs.h"

#include "formats/foreign/gzip_data.h"
#include "formats/loader/font_import.h"
#include "formats/picture/pixel_picture.h"
#include "formats/placement/glyph_placement.h"

#include <QBuffer>
#include <QImage>

#include <cstdint>

namespace tvc::bench {
namespace {

constexpr qsizetype LIMIT = static_cast<qsizetype>(FOREIGN_FONT_MAX_BYTES);
constexpr int GLYPH_CAP = static_cast<int>(MAX_SOURCE_GLYPHS);

// The room each of `glyphs` glyphs has when they fill the file after a header.
qsizetype glyph_budget(int glyphs, qsizetype header = 1024) {
    return (LIMIT - header) / glyphs;
}

// Pads `block` to `size` bytes with a line `lead` + 'x'... + "\n" before its end.
QByteArray padded(QByteArray block, qsizetype size, const QByteArray& lead) {
    const qsizetype fill = size - block.size() - lead.size() - 1;
    if (fill > 0)
        block += lead + QByteArray(fill, 'x') + '\n';
    return block;
}

const char* const ROWS[8] = {"3C", "66", "C3", "FF", "C3", "C3", "C3", "00"};

QByteArray bdf_text(int glyphs, qsizetype glyph_size, const char* eol = "\n") {
    QByteArray text =
        "STARTFONT 2.1\nFONT -misc-fixed-medium-r-normal--8-80-75-75-c-80-iso10646-1\n"
        "SIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 -1\nSTARTPROPERTIES 2\n"
        "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\n"
        "CHARS " +
        QByteArray::number(glyphs) + "\n";
    text.reserve(LIMIT);
    for (int i = 0; i < glyphs; ++i) {
        QByteArray g = "STARTCHAR uni" + QByteArray::number(i, 16) + "\nENCODING " +
                       QByteArray::number(i) + "\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 8 0 -1\nBITMAP\n";
        for (const char* row : ROWS)
            g += QByteArray(row) + '\n';
        g = padded(g, glyph_size - 8, "COMMENT ") + "ENDCHAR\n";
        text += g;
    }
    text += "ENDFONT\n";
    if (QByteArrayView(eol) != "\n")
        text.replace("\n", eol);
    return text.left(LIMIT);
}

QByteArray yaff_text(int glyphs, qsizetype glyph_size) {
    QByteArray text = "yaff-version: 1.0\nname: worst\nencoding: unicode\nshift-up: -1\n\n";
    text.reserve(LIMIT);
    const QByteArray pixel_rows[8] = {"    ..@@@@..\n", "    .@@..@@.\n", "    @@....@@\n",
                                      "    @@@@@@@@\n", "    @@....@@\n", "    @@....@@\n",
                                      "    @@....@@\n", "    ........\n"};
    for (int i = 0; i < glyphs; ++i) {
        QByteArray g = "u+" + QByteArray::number(0x100 + i, 16).rightJustified(4, '0') + ":\n";
        for (const QByteArray& row : pixel_rows)
            g += row;
        g = padded(g, glyph_size - 1, "    right-bearing-note: ") + '\n';
        text += g;
    }
    return text.left(LIMIT);
}

// Lines of labels alone, "x:" after "x:", never a glyph: the most lines a
// yaff file can have that the parser must look at one by one.
QByteArray yaff_label_lines() {
    QByteArray text = "yaff-version: 1.0\n";
    text.reserve(LIMIT);
    while (text.size() + 3 <= LIMIT)
        text += "x:\n";
    return text;
}

void put_le32(QByteArray& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A PSF 2 font of the glyph cap, its Unicode table filling the rest of the
// file: many characters for every glyph, or sequences that compose.
QByteArray psf_text(bool sequences) {
    QByteArray out("\x72\xB5\x4A\x86", 4);
    for (const std::uint32_t v : {0u, 32u, 1u, static_cast<std::uint32_t>(GLYPH_CAP), 8u, 8u, 8u})
        put_le32(out, v);
    out.reserve(LIMIT);
    for (int i = 0; i < GLYPH_CAP; ++i)
        out += QByteArray("\x3C\x66\xC3\xFF\xC3\xC3\xC3\x00", 8);
    const qsizetype per_glyph = (LIMIT - out.size()) / GLYPH_CAP;
    for (int i = 0; i < GLYPH_CAP; ++i) {
        QByteArray entry;
        if (sequences) {
            // "a" + combining acute, again and again: each composes to á.
            while (entry.size() + 4 < per_glyph)
                entry += "\xFE"
                         "a\xCC\x81";
        } else {
            const char32_t c = 0x4E00 + static_cast<char32_t>(i % 0x5000);
            const QByteArray utf8 = QString::fromUcs4(&c, 1).toUtf8();
            while (entry.size() + utf8.size() < per_glyph)
                entry += utf8;
        }
        out += entry + '\xFF';
    }
    return out;
}

// A C source of decimal values only: no hex value stops the scan early, so
// every byte up to the bound is read.
QByteArray decimal_source() {
    QByteArray text = "const unsigned char font[] = {\n";
    text.reserve(LIMIT);
    while (text.size() + 5 <= LIMIT)
        text += "255, ";
    return text;
}

// An MS-DOS .cpi with one code page whose 8x8 font is complete; the rest of
// the file (to the bound) is a hole.
QByteArray cpi_head() {
    QByteArray out(23, '\0');
    out[0] = '\xFF';
    out.replace(1, 7, "FONT   ");
    out[19] = 23;                     // font information at 23
    out += QByteArray("\x01\x00", 2); // one code page
    QByteArray entry(28, '\0');
    entry[0] = 28;
    entry[16] = static_cast<char>(852 & 0xFF);
    entry[17] = static_cast<char>(852 >> 8);
    const std::uint32_t info = 25 + 28;
    for (int i = 0; i < 4; ++i)
        entry[24 + i] = static_cast<char>((info >> (8 * i)) & 0xFF);
    out += entry;
    out += QByteArray("\x01\x00\x01\x00\x00\x00", 6); // one font
    out += QByteArray("\x08\x08\x00\x00\x00\x01", 6); // 8x8, 256 characters
    out += QByteArray(2048, '\x18');
    return out;
}

QByteArray picture(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// A font sheet at the largest size the import decodes (its limit at 32 bits a
// pixel): letters drawn big, so that the decoder has real work.
QImage largest_sheet(QImage::Format format) {
    constexpr int height = 4096;
    constexpr int width = int((qint64{tvc::MAX_DECODED_MIB} << 20) / 4 / height);
    QImage image(width, height, format);
    const bool indexed = format == QImage::Format_Indexed8;
    if (indexed)
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(0);
    const auto ink = static_cast<uchar>(indexed ? 1 : 0xFF);
    for (int y = 0; y < image.height(); y += 64)
        for (int x = (y / 64) % 2 * 32; x < image.width(); x += 64)
            for (int dy = 0; dy < 32; ++dy)
                std::fill_n(image.scanLine(y + dy) + x * image.depth() / 8, 32 * image.depth() / 8,
                            ink);
    return image;
}

WorstInput row(const char* name, const char* file_name, std::function<QByteArray()> content,
               qint64 sparse_size = -1) {
    WorstInput input;
    input.name = QString::fromLatin1(name);
    input.file_name = QString::fromLatin1(file_name);
    input.content = std::move(content);
    input.sparse_size = sparse_size;
    return input;
}

WorstInput picture_row(const char* name, const char* file_name,
                       std::function<QByteArray()> content) {
    WorstInput input = row(name, file_name, std::move(content));
    input.picture = true;
    return input;
}

// A dump of three bytes and a hole: the layout reads its glyphs alone.
WorstInput rom(const char* name, const char* file_name, const char* layout, qint64 size) {
    WorstInput input = row(
        name, file_name, [] { return QByteArray("abc"); }, size);
    input.machine_layout = QString::fromLatin1(layout);
    return input;
}

} // namespace

std::vector<WorstInput> worst_inputs() {
    const qsizetype full = glyph_budget(GLYPH_CAP);
    const qsizetype over = glyph_budget(GLYPH_CAP + 1);
    return {
        row("bdf_glyph_cap", "cap.bdf", [=] { return bdf_text(GLYPH_CAP, full); }),
        row("bdf_over_glyph_cap", "over.bdf", [=] { return bdf_text(GLYPH_CAP + 1, over); }),
        row("bdf_crlf", "crlf.bdf", [=] { return bdf_text(GLYPH_CAP, full - 20, "\r\n"); }),
        row("bdf_gz", "cap.bdf.gz", [=] { return gzip_compress(bdf_text(GLYPH_CAP, full)); }),
        row("yaff_glyph_cap", "cap.yaff", [=] { return yaff_text(GLYPH_CAP, full); }),
        row("yaff_over_glyph_cap", "over.yaff", [=] { return yaff_text(GLYPH_CAP + 1, over); }),
        row("yaff_label_lines", "labels.yaff", [] { return yaff_label_lines(); }),
        row("yaff_gz", "cap.yaff.gz", [=] { return gzip_compress(yaff_text(GLYPH_CAP, full)); }),
        row("psf_unicode_table", "table.psf", [] { return psf_text(false); }),
        row("psf_sequences", "sequences.psf", [] { return psf_text(true); }),
        row("psf_gz", "table.psf.gz", [] { return gzip_compress(psf_text(false)); }),
        row("gzip_bomb", "bomb.psf.gz", [] { return gzip_compress(QByteArray(LIMIT + 1, '\0')); }),
        row("pcf_holding_bdf", "bdf.pcf", [=] { return bdf_text(GLYPH_CAP, full); }),
        row("fon_holding_bdf", "bdf.fon", [=] { return bdf_text(GLYPH_CAP, full); }),
        row(
            "cpi", "big.cpi", [] { return cpi_head(); }, LIMIT),
        row("c_decimal", "decimal.c", [] { return decimal_source(); }),
        row(
            "c_sparse_3GiB", "sparse.c", [] { return QByteArray("1 2 3"); }, qint64{3} << 30),
        row(
            "pf_sparse_8GiB", "sparse.pf", [] { return QByteArray("abc"); }, qint64{8} << 30),
        row(
            "64c_sparse_8GiB", "sparse.64c", [] { return QByteArray("abc"); }, qint64{8} << 30),
        rom("rom_zx_sparse_8GiB", "sparse.rom", "zx", qint64{8} << 30),
        picture_row("png_grey_limit", "grey.png",
                    [] { return picture(largest_sheet(QImage::Format_Grayscale8), "png"); }),
        picture_row("png_rgb_limit", "rgb.png",
                    [] { return picture(largest_sheet(QImage::Format_RGB888), "png"); }),
        picture_row("jpeg_limit", "big.jpg",
                    [] { return picture(largest_sheet(QImage::Format_RGB888), "jpeg", 90); }),
        picture_row("bmp_limit", "big.bmp",
                    [] { return picture(largest_sheet(QImage::Format_Indexed8), "bmp"); }),
    };
}

} // namespace tvc::bench
