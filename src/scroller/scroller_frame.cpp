#include "scroller_frame.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tvc {

namespace {

QRgb to_qrgb(Rgb c) {
    return qRgb(c.r, c.g, c.b);
}

// Draws one glyph with its left edge at frame column `pen`; columns outside
// the frame are skipped.
void draw_glyph(QImage& frame, const FontData& font, int slot, std::int64_t pen, QRgb ink) {
    for (int r = 0; r < GLYPH_ROWS; ++r) {
        const std::uint8_t bits = font[static_cast<std::size_t>(slot) * GLYPH_BYTES + r];
        if (bits == 0)
            continue;
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(r));
        for (int c = 0; c < GLYPH_COLUMNS; ++c) {
            const std::int64_t x = pen + c;
            if ((bits & column_mask(c)) && x >= 0 && x < FRAME_WIDTH)
                line[x] = ink;
        }
    }
}

} // namespace

std::int64_t frame_pen(const ScrollText& text, std::int64_t scroll_x) {
    const std::int64_t period = text.period();
    std::int64_t m = scroll_x % period;
    if (m < 0)
        m += period;
    return -((m + SCROLL_SCALE - 1) / SCROLL_SCALE);
}

// The text repeats from the pen start until the frame is full, the ink
// carrying over from one repetition to the next. Only the glyphs that touch
// columns 0..132 are drawn: the ink of any other glyph item is known from the
// prepared text, and a repetition entirely left of the frame changes nothing
// but the ink, which becomes its last colour code.
void render_frame_into(QImage& frame, const ScrollText& text, std::int64_t scroll_x,
                       const Palette& palette, const FontData& font) {
    if (frame.size() != QSize(FRAME_WIDTH, FRAME_HEIGHT) || frame.format() != QImage::Format_RGB32)
        frame = QImage(FRAME_WIDTH, FRAME_HEIGHT, QImage::Format_RGB32);
    frame.fill(to_qrgb(palette.colours[SCROLLER_BACKGROUND]));

    const auto& slot_of = text.glyph_slots();
    const auto& inks = text.glyph_inks();
    const auto count = static_cast<std::int64_t>(slot_of.size());
    if (count == 0)
        return;

    std::int64_t pen = frame_pen(text, scroll_x);
    const std::int64_t width = count * GLYPH_COLUMNS;
    int ink = static_cast<int>(SCROLLER_START_INK);

    if (pen + width <= 0) {
        pen += (-pen / width) * width;
        if (text.end_ink() != 0)
            ink = text.end_ink();
    }
    while (pen < FRAME_WIDTH) {
        const std::int64_t first = pen < 0 ? -pen / GLYPH_COLUMNS : 0;
        const std::int64_t last = std::min(count, (FRAME_WIDTH - 1 - pen) / GLYPH_COLUMNS + 1);
        for (std::int64_t j = first; j < last; ++j) {
            const int glyph_ink = inks[j] != 0 ? inks[j] : ink;
            draw_glyph(frame, font, slot_of[j], pen + j * GLYPH_COLUMNS,
                       to_qrgb(palette.colours[glyph_ink]));
        }
        if (text.end_ink() != 0)
            ink = text.end_ink();
        pen += width;
    }
}

QImage render_frame(const ScrollText& text, std::int64_t scroll_x, const Palette& palette,
                    const FontData& font) {
    QImage frame;
    render_frame_into(frame, text, scroll_x, palette, font);
    return frame;
}

QImage render_frame(const QString& text, std::int64_t scroll_x, const Palette& palette,
                    const FontData& font) {
    return render_frame(ScrollText(text), scroll_x, palette, font);
}

namespace {

// Where each frame column starts on screen: screen column x shows frame
// column x * 133 / 800, so column c starts at the first x with
// x * 133 >= c * 800.
struct ColumnStarts {
    std::array<int, FRAME_WIDTH + 1> at{};
    constexpr ColumnStarts() {
        for (int c = 0; c <= FRAME_WIDTH; ++c)
            at[c] = (c * VIEW_WIDTH + FRAME_WIDTH - 1) / FRAME_WIDTH;
    }
};
constexpr ColumnStarts COLUMN_STARTS;
static_assert(COLUMN_STARTS.at[FRAME_WIDTH] == VIEW_WIDTH);

// One screen row from one frame row. Every run is 6 or 7 pixels wide, so the
// first six are written whatever the width (the compiler turns them into a
// few wide stores) and the seventh where the run has one.
void enlarge_row(const QRgb* line, QRgb* dst) {
    static_assert(VIEW_WIDTH / FRAME_WIDTH == 6);
    for (int c = 0; c < FRAME_WIDTH; ++c) {
        const QRgb v = line[c];
        QRgb* run = dst + COLUMN_STARTS.at[c];
        for (int i = 0; i < 6; ++i)
            run[i] = v;
        if (COLUMN_STARTS.at[c + 1] - COLUMN_STARTS.at[c] == 7)
            run[6] = v;
    }
}

} // namespace

// Screen pixel (x, y) shows frame pixel (x * 133 / 800, y * 8 / 44): frame
// columns 0 and 66 become 7 screen pixels wide, every other one 6, and the
// even rows 6 high, the odd rows 5. A screen row is built once per frame row
// and copied to the rows below it that show the same frame row.
void enlarge_frame_into(const QImage& frame, QImage& out) {
    if (out.size() != QSize(VIEW_WIDTH, VIEW_HEIGHT) || out.format() != QImage::Format_RGB32)
        out = QImage(VIEW_WIDTH, VIEW_HEIGHT, QImage::Format_RGB32);
    if (frame.size() != QSize(FRAME_WIDTH, FRAME_HEIGHT)) {
        out.fill(Qt::black);
        return;
    }
    const QImage src = frame.format() == QImage::Format_RGB32
                           ? frame
                           : frame.convertToFormat(QImage::Format_RGB32);
    uchar* const bits = out.bits();
    const qsizetype stride = out.bytesPerLine();
    const uchar* previous = nullptr;
    int previous_row = -1;
    for (int y = 0; y < VIEW_HEIGHT; ++y) {
        uchar* dst = bits + y * stride;
        const int row = y * FRAME_HEIGHT / VIEW_HEIGHT;
        if (row == previous_row) {
            std::memcpy(dst, previous, VIEW_WIDTH * sizeof(QRgb));
        } else {
            enlarge_row(reinterpret_cast<const QRgb*>(src.constScanLine(row)),
                        reinterpret_cast<QRgb*>(dst));
            previous_row = row;
        }
        previous = dst;
    }
}

QImage enlarge_frame(const QImage& frame) {
    QImage out;
    enlarge_frame_into(frame, out);
    return out;
}

} // namespace tvc
