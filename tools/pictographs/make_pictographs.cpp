// Renders the pictures the window draws in place of its pictographs, once,
// into the folder given on the command line (src/widgets/pictographs), with
// the resource list that compiles them into the program. The colour pictures
// come from Noto Color Emoji, the one-colour ones (drawn in the text colour
// of the widget) from DejaVu Sans; both fonts must be installed where this
// runs, and neither is needed where the program runs.
//
//   make_pictographs OUTPUT_FOLDER
//
// Each picture holds the painted pixels of one character at one size; its
// PNG text fields place it against the pen (render()).

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

namespace {

enum class Source { Emoji, EmojiBoxInk, DejaVuInk, PauseBarsInk };

struct Pictograph {
    char32_t character; // the character of the program's texts
    char32_t drawn;     // the character rendered for it
    Source source;
};

// Every pictograph of the window's buttons and labels. The play and pause
// signs are drawn in the text colour (the emoji font has them only as orange
// squares) inside the advance the emoji had, so the texts stay where they
// were; slot 95's label (DEL) shows the house the PC character set draws
// for that code.
const std::vector<Pictograph> PICTOGRAPHS = {
    {U'\u21A9', U'\u21A9', Source::Emoji},         // ↩
    {U'\u21AA', U'\u21AA', Source::Emoji},         // ↪
    {U'\u262F', U'\u262F', Source::Emoji},         // ☯
    {U'\U0001F4CB', U'\U0001F4CB', Source::Emoji}, // 📋
    {U'\U0001F4E5', U'\U0001F4E5', Source::Emoji}, // 📥
    {U'\U0001F5D1', U'\U0001F5D1', Source::Emoji}, // 🗑
    {U'\u2194', U'\u2194', Source::Emoji},         // ↔
    {U'\u2195', U'\u2195', Source::Emoji},         // ↕
    {U'\u2B06', U'\u2B06', Source::Emoji},         // ⬆
    {U'\u2B05', U'\u2B05', Source::Emoji},         // ⬅
    {U'\u27A1', U'\u27A1', Source::Emoji},         // ➡
    {U'\u2B07', U'\u2B07', Source::Emoji},         // ⬇
    {U'\U0001F170', U'\U0001F170', Source::Emoji}, // 🅰
    {U'\u23EC', U'\u23EC', Source::Emoji},         // ⏬
    {U'\U0001F4A1', U'\U0001F4A1', Source::Emoji}, // 💡
    {U'\U0001F4C1', U'\U0001F4C1', Source::Emoji}, // 📁
    {U'\u271B', U'\u271B', Source::DejaVuInk},     // ✛
    {U'\u25B6', U'\u25B6', Source::EmojiBoxInk},   // ▶
    {U'\u23F8', U'\u25B6', Source::PauseBarsInk},  // ⏸
    {U'\u007F', U'\u2302', Source::DejaVuInk},     // DEL: ⌂
};

// The point sizes of the window's texts, at the device pixel ratios of
// everyday screens; the program scales the nearest picture for any other.
const int POINT_SIZES[] = {7, 8, 9, 10, 11, 12};
const double PIXEL_RATIOS[] = {1.0, 1.25, 1.5, 2.0};

QFont font_of(const char* family, double pixel_size) {
    QFont f(QString::fromLatin1(family));
    f.setStyleStrategy(QFont::NoFontMerging);
    // A QImage is 96 dots per inch, so a point is 4/3 pixel.
    f.setPointSizeF(pixel_size * 0.75);
    return f;
}

QString text_of(char32_t c) {
    return QString::fromUcs4(&c, 1);
}

// The smallest rectangle holding every pixel that is not transparent.
QRect painted_area(const QImage& image) {
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                area |= QRect(x, y, 1, 1);
    return area;
}

// Draws the pictograph with its pen at `origin` on the baseline; returns its
// advance.
double draw(QPainter& painter, const Pictograph& p, double em, QPointF origin) {
    const QFont emoji = font_of("Noto Color Emoji", em);
    const QFont dejavu = font_of("DejaVu Sans", em);
    const QFontMetricsF ink(dejavu);
    const QString drawn = text_of(p.drawn);
    // The play and pause signs keep the emoji's advance.
    const double emoji_advance = QFontMetricsF(emoji).horizontalAdvance(text_of(U'\U0001F4C1'));
    painter.setPen(Qt::white);
    switch (p.source) {
    case Source::Emoji:
        painter.setFont(emoji);
        painter.drawText(origin, drawn);
        return QFontMetricsF(emoji).horizontalAdvance(drawn);
    case Source::DejaVuInk:
        painter.setFont(dejavu);
        painter.drawText(origin, drawn);
        return ink.horizontalAdvance(drawn);
    case Source::EmojiBoxInk:
        painter.setFont(dejavu);
        painter.drawText(origin + QPointF((emoji_advance - ink.horizontalAdvance(drawn)) / 2, 0),
                         drawn);
        return emoji_advance;
    case Source::PauseBarsInk: {
        // Two bars as tall as the play sign's triangle.
        const QRectF triangle = ink.tightBoundingRect(drawn);
        const double height = triangle.height();
        const double bar = height * 0.3;
        const double gap = height * 0.25;
        const double left = origin.x() + (emoji_advance - 2 * bar - gap) / 2;
        const double top = origin.y() + triangle.top();
        painter.fillRect(QRectF(left, top, bar, height), Qt::white);
        painter.fillRect(QRectF(left + bar + gap, top, bar, height), Qt::white);
        return emoji_advance;
    }
    }
    return 0;
}

// The picture of the pictograph at `em` pixels per em: every painted pixel,
// cut from a canvas large enough for any glyph. Its text fields give where
// the pen stood ("left" pixels from the left edge, "ascent" from the top) and
// how far it moves on ("advance").
QImage render(const Pictograph& p, double em) {
    const int side = int(std::ceil(em * 4));
    const QPoint origin(int(std::ceil(em)), int(std::ceil(em * 2.5)));
    QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    double advance = 0;
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        advance = draw(painter, p, em, origin);
    }
    QRect area = painted_area(canvas);
    if (area.isEmpty())
        area = QRect(origin, QSize(1, 1));
    QImage image = canvas.copy(area);
    image.setText(QStringLiteral("left"), QString::number(origin.x() - area.x()));
    image.setText(QStringLiteral("ascent"), QString::number(origin.y() - area.y()));
    image.setText(QStringLiteral("advance"), QString::number(advance, 'f', 3));
    image.setText(QStringLiteral("ink"),
                  p.source == Source::Emoji ? QStringLiteral("0") : QStringLiteral("1"));
    return image;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: make_pictographs OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    out.mkpath(QStringLiteral("."));

    std::set<int> ems; // device pixels per em, in hundredths
    for (int points : POINT_SIZES)
        for (double ratio : PIXEL_RATIOS)
            ems.insert(int(std::lround(points * 4.0 / 3.0 * ratio * 100)));

    QStringList files;
    for (const Pictograph& p : PICTOGRAPHS) {
        for (int em : ems) {
            const QString name =
                QStringLiteral("%1_%2.png").arg(uint(p.character), 4, 16, QLatin1Char('0')).arg(em);
            if (!render(p, em / 100.0).save(out.filePath(name), "png", 9)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(name)));
                return 1;
            }
            files << name;
        }
    }

    QFile qrc(out.filePath(QStringLiteral("pictographs.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream s(&qrc);
    s << "<!-- Written by tools/pictographs/make_pictographs. -->\n<RCC>\n"
         "  <qresource prefix=\"/pictographs\">\n";
    for (const QString& f : files)
        s << "    <file>" << f << "</file>\n";
    s << "  </qresource>\n</RCC>\n";
    return 0;
}
