/*
 * Draws the program icon out of font glyphs and packs pictures of it into a Windows icon file.
 * render_app_icon measures the lit part of each letter, settles how many letters fit and the
 * largest whole scale, and then fills one square per lit pixel. ico_file works on finished
 * pictures: it encodes every one as a PNG or a bitmap first, because the directory in front of
 * them needs their sizes and offsets. Numbers of more than one byte go out low byte first.
 */
#include "app_icon.h"

#include "model/palettes.h"
#include "model/slot_tables.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace tvc {

namespace {

// The order counts twice: the first letter is the one that stays when only one fits, and the
// position picks the ink colour.
constexpr std::array<int, 3> TVC_SLOTS = {slot_of_ascii('T'), slot_of_ascii('V'),
                                          slot_of_ascii('C')};
const QColor BACKGROUND(0x18, 0x18, 0x18);
const QColor FRAME(0x00, 0xff, 0xcc);

// The bounds of the lit pixels, both ends included. They start out crossed over, so the first lit
// pixel replaces them all; a blank glyph keeps them and has a width of -1 - 8 + 1 = -8, hence the
// test for sizes of zero or less when drawing.
struct Ink {
    int first_col = GLYPH_COLUMNS, last_col = -1;
    int first_row = GLYPH_ROWS, last_row = -1;
    int width() const { return last_col - first_col + 1; }
    int height() const { return last_row - first_row + 1; }
};

Ink ink_of(const Glyph& g) {
    Ink ink;
    for (int r = 0; r < GLYPH_ROWS; ++r)
        for (int c = 0; c < GLYPH_COLUMNS; ++c)
            if (glyph_pixel(g, c, r)) {
                ink.first_col = std::min(ink.first_col, c);
                ink.last_col = std::max(ink.last_col, c);
                ink.first_row = std::min(ink.first_row, r);
                ink.last_row = std::max(ink.last_row, r);
            }
    return ink;
}

// The index has to lie within the first palette, as nothing checks it here. The drawing passes 1
// to 3.
QColor ink_colour(int index) {
    const auto& rgb = TVC_PALETTES[0].colours[static_cast<std::size_t>(index)];
    return QColor(rgb.r, rgb.g, rgb.b);
}

} // namespace

QImage render_app_icon(const FontData& font, int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);

    const double corner = size / 6.0;
    // A pen draws half its width on either side of the path, so the rectangle is moved in by half
    // the border and the stroke ends at the picture's edge. At 256 pixels the border is 8 and the
    // path runs from 4 to 252.
    const double border = std::max(1.0, size / 32.0);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(border / 2, border / 2, size - border, size - border), corner,
                         corner);
    p.setRenderHint(QPainter::Antialiasing, size > 16);
    p.fillPath(frame, BACKGROUND);
    p.setPen(QPen(FRAME, border));
    p.drawPath(frame);
    p.setRenderHint(QPainter::Antialiasing, false);

    std::vector<Glyph> glyphs;
    for (int slot : TVC_SLOTS)
        glyphs.push_back(glyph_at(font, slot));
    const int margin = std::max(2, size / 10);
    // Widths are in glyph pixels, with one empty column between letters. Three letters of five
    // columns take 5 + 1 + 5 + 1 + 5 = 17.
    auto layout_width = [&](std::size_t count) {
        int w = 0;
        for (std::size_t i = 0; i < count; ++i)
            w += ink_of(glyphs[i]).width() + (i ? 1 : 0);
        return w;
    };
    std::size_t count = glyphs.size();
    // This compares the width at scale 1 with the room inside the margins. At 16 pixels there are
    // 16 - 2 * 2 = 12, too few for 17; at 32 there are 32 - 2 * 3 = 26, which is enough.
    if (layout_width(count) > size - 2 * margin)
        count = 1;

    // One range of rows for all the letters drawn, so that they keep their heights relative to
    // each other instead of each being centred by itself.
    Ink rows;
    for (std::size_t i = 0; i < count; ++i) {
        const Ink ink = ink_of(glyphs[i]);
        rows.first_row = std::min(rows.first_row, ink.first_row);
        rows.last_row = std::max(rows.last_row, ink.last_row);
    }
    const int w = layout_width(count);
    // With no ink there is nothing to divide by below; the picture is then the bare frame.
    if (w <= 0 || rows.height() <= 0)
        return img;
    // The scale is a whole number, so every glyph pixel becomes an equal square. For 17 columns
    // and 7 rows at 256 pixels, 206 / 17 = 12 and 206 / 7 = 29 give 12; the seam is then 1 and
    // each dot 11 pixels wide.
    const int scale =
        std::max(1, std::min((size - 2 * margin) / w, (size - 2 * margin) / rows.height()));
    // Large pixels keep a dark seam, so the letters read as lit dots.
    const int seam = scale >= 8 ? std::max(1, scale / 10) : 0;
    int x = (size - w * scale) / 2;
    const int y = (size - rows.height() * scale) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const Ink ink = ink_of(glyphs[i]);
        const QColor colour = ink_colour(static_cast<int>(i % 3) + 1);
        for (int r = rows.first_row; r <= rows.last_row; ++r)
            for (int c = ink.first_col; c <= ink.last_col; ++c)
                if (glyph_pixel(glyphs[i], c, r))
                    p.fillRect(x + (c - ink.first_col) * scale, y + (r - rows.first_row) * scale,
                               scale - seam, scale - seam, colour);
        // The extra one is the empty column that layout_width counted; the two have to agree or
        // the letters are off centre.
        x += (ink.width() + 1) * scale;
    }
    return img;
}

namespace {

void put_u16(QByteArray& out, int v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}

// Takes 64 bits so that sizes and offsets need no cast, but only the low 32 bits are written.
void put_u32(QByteArray& out, qint64 v) {
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The picture with a palette of its own colours, exactly; a null image when
// it has more than a palette holds.
QImage with_palette(const QImage& src) {
    // In this format a scan line can be read as QRgb values. Alpha is part of the value, so the
    // half-transparent pixels of a smooth edge take palette places of their own.
    const QImage img = src.convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> index;
    QList<QRgb> table;
    QImage out(img.size(), QImage::Format_Indexed8);
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        uchar* indices = out.scanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            auto it = index.constFind(line[x]);
            if (it == index.constEnd()) {
                // The test comes before the insertion: 256 colours fill the indices 0 to 255 that
                // a byte can hold, and the next new one gives up.
                if (table.size() == 256)
                    return {};
                // The new index is the table's size before the append, so both have to be done
                // together and in this order.
                it = index.insert(line[x], static_cast<int>(table.size()));
                table.append(line[x]);
            }
            indices[x] = static_cast<uchar>(*it);
        }
    }
    out.setColorTable(table);
    return out;
}

// The icon's few colours are written as a palette where they fit one: the
// editor decodes the largest picture at every start, and a PNG of one byte a
// pixel decodes in well under half the time of one of four, to the same
// pixels.
QByteArray png_bytes(const QImage& img) {
    const QImage paletted = with_palette(img);
    QByteArray data;
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    (paletted.isNull() ? img : paletted).save(&buf, "PNG");
    return data;
}

// The bitmap form of an icon entry: a BITMAPINFOHEADER of double height, the
// BGRA rows bottom-up, then the 1-bit AND mask (all clear: alpha decides).
QByteArray bmp_entry_bytes(const QImage& src) {
    const QImage img = src.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    QByteArray data;
    put_u32(data, 40);
    put_u32(data, w);
    // The height covers the colour rows and the mask rows, so a 16-pixel picture says 32. The
    // fields from here on have a fixed order and width and add up to the 40 bytes given first.
    put_u32(data, 2 * h);
    put_u16(data, 1);
    put_u16(data, 32);
    put_u32(data, 0); // BI_RGB
    put_u32(data, 0);
    put_u32(data, 0);
    put_u32(data, 0);
    put_u32(data, 0);
    put_u32(data, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            data.append(static_cast<char>(qBlue(line[x])));
            data.append(static_cast<char>(qGreen(line[x])));
            data.append(static_cast<char>(qRed(line[x])));
            data.append(static_cast<char>(qAlpha(line[x])));
        }
    }
    // Mask rows are padded to whole groups of 32 bits: 16 pixels take 4 bytes and 48 pixels take
    // (79 / 32) * 4 = 8.
    const int mask_stride = ((w + 31) / 32) * 4;
    data.append(QByteArray(mask_stride * h, '\0'));
    return data;
}

} // namespace

QByteArray ico_file(const std::vector<QImage>& images) {
    std::vector<QByteArray> payloads;
    for (const QImage& img : images)
        payloads.push_back(img.width() >= 256 ? png_bytes(img) : bmp_entry_bytes(img));

    QByteArray out;
    put_u16(out, 0);
    put_u16(out, 1); // icon
    put_u16(out, static_cast<int>(images.size()));
    // The data starts after the 6-byte header and 16 bytes per entry. With four pictures that is
    // 70; a 16-pixel bitmap takes 40 + 1024 + 64 = 1128 bytes, so the second one starts at 1198.
    qint64 offset = 6 + 16 * static_cast<qint64>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const QImage& img = images[i];
        // The size has a single byte, in which 0 stands for 256.
        out.append(static_cast<char>(img.width() >= 256 ? 0 : img.width()));
        out.append(static_cast<char>(img.height() >= 256 ? 0 : img.height()));
        out.append('\0'); // no palette
        out.append('\0');
        put_u16(out, 1);  // colour planes
        put_u16(out, 32); // bits per pixel
        put_u32(out, payloads[i].size());
        put_u32(out, offset);
        offset += payloads[i].size();
    }
    // The payloads have to follow in the order of the entries, without gaps, since the offsets
    // were summed up that way.
    for (const QByteArray& p : payloads)
        out.append(p);
    return out;
}

} // namespace tvc
