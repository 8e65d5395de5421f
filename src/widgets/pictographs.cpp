#include "widgets/pictographs.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImageReader>
#include <QMap>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QResource>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

// The resources of a static library are registered by a call from outside
// any namespace.
static void register_pictograph_resources() {
    Q_INIT_RESOURCE(pictographs);
}

namespace tvc {

namespace {

// A picture drawn as it is when its size is within this share of the size
// asked for; a smaller or larger one is scaled.
constexpr double CLOSE_ENOUGH = 0.03;

QString picture_path(char32_t c, int em_hundredths) {
    return QStringLiteral(":/pictographs/%1_%2.png")
        .arg(uint(c), 4, 16, QLatin1Char('0'))
        .arg(em_hundredths);
}

// The names in a folder of the resources. QResource lists them from the
// resource tree itself; QDir would build a file info for each of the
// pictures, a cost the start-up of the window pays otherwise.
class ResourceFolder : public QResource {
public:
    using QResource::children;
    using QResource::QResource;
};

// The shipped sizes of every character, in hundredths of a pixel per em,
// read from the names of the resources ("1f4c1_1067.png").
const QHash<char32_t, QList<int>>& shipped_sizes() {
    static const QHash<char32_t, QList<int>> sizes = [] {
        register_pictograph_resources();
        QHash<char32_t, QList<int>> found;
        const QStringList names = ResourceFolder(QStringLiteral(":/pictographs")).children();
        // Read in place: the window reads these few hundred names at start.
        for (const QString& name : names) {
            if (!name.endsWith(QLatin1String(".png")))
                continue;
            const QStringView stem = QStringView(name).chopped(4);
            const qsizetype split = stem.indexOf(QLatin1Char('_'));
            if (split < 0 || stem.indexOf(QLatin1Char('_'), split + 1) >= 0)
                continue;
            bool char_ok = false;
            bool em_ok = false;
            const auto c = char32_t(stem.left(split).toUInt(&char_ok, 16));
            const int em = stem.mid(split + 1).toInt(&em_ok);
            if (char_ok && em_ok && em > 0)
                found[c].append(em);
        }
        for (QList<int>& list : found)
            std::sort(list.begin(), list.end());
        return found;
    }();
    return sizes;
}

// Reads one shipped picture. The reader is told the format: for a file
// whose format it must guess, Qt first loads every image plugin there is.
PictographPicture read_picture(char32_t c, int em_hundredths) {
    QImageReader reader(picture_path(c, em_hundredths), "png");
    reader.setAutoDetectImageFormat(false);
    PictographPicture picture;
    picture.image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    picture.pen = QPoint(picture.image.text(QStringLiteral("left")).toInt(),
                         picture.image.text(QStringLiteral("ascent")).toInt());
    picture.advance = picture.image.text(QStringLiteral("advance")).toDouble();
    picture.em = em_hundredths / 100.0;
    picture.ink = picture.image.text(QStringLiteral("ink")) == QLatin1String("1");
    return picture;
}

PictographPicture scaled(const PictographPicture& from, double em) {
    const double factor = em / from.em;
    PictographPicture to = from;
    to.image = from.image.scaled(std::max(1, int(std::lround(from.image.width() * factor))),
                                 std::max(1, int(std::lround(from.image.height() * factor))),
                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    to.pen =
        QPoint(int(std::lround(from.pen.x() * factor)), int(std::lround(from.pen.y() * factor)));
    to.advance = from.advance * factor;
    to.em = em;
    return to;
}

// The pictures read or scaled so far, by character and size; they are few
// (each text of the window at one or two sizes) and never change.
using PictureKey = std::pair<char32_t, int>;
std::map<PictureKey, std::unique_ptr<PictographPicture>>& picture_cache() {
    static std::map<PictureKey, std::unique_ptr<PictographPicture>> cache;
    return cache;
}

// The picture as it is drawn on a device of `ratio` device pixels per
// logical pixel, one-colour pictures in `ink`; each is made once.
const QImage& drawn_image(const PictographPicture& picture, const QColor& ink, double ratio) {
    struct Key {
        const PictographPicture* picture;
        QRgb ink;
        int ratio_thousandths;
        bool operator<(const Key& o) const {
            return std::tie(picture, ink, ratio_thousandths) <
                   std::tie(o.picture, o.ink, o.ratio_thousandths);
        }
    };
    static std::map<Key, QImage> cache;
    const Key key{&picture, picture.ink ? ink.rgba() : 0, int(std::lround(ratio * 1000))};
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    QImage image = picture.image.copy();
    if (picture.ink) {
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), ink);
    }
    image.setDevicePixelRatio(ratio);
    return cache.emplace(key, image).first->second;
}

} // namespace

bool has_pictograph(char32_t c) {
    return shipped_sizes().contains(c);
}

const PictographPicture* pictograph_picture(char32_t c, double device_em) {
    const auto sizes = shipped_sizes().constFind(c);
    if (sizes == shipped_sizes().constEnd() || sizes->isEmpty() || !(device_em > 0))
        return nullptr;
    const int wanted = int(std::lround(device_em * 100));
    auto& cache = picture_cache();
    const auto cached = cache.find({c, wanted});
    if (cached != cache.end())
        return cached->second.get();

    // The nearest size; when none is close, the smallest larger one (or the
    // largest) scaled down or up to the size asked for.
    int nearest = sizes->front();
    for (int em : *sizes)
        if (std::abs(em - wanted) < std::abs(nearest - wanted))
            nearest = em;
    std::unique_ptr<PictographPicture> picture;
    if (std::abs(nearest - wanted) <= wanted * CLOSE_ENOUGH) {
        picture = std::make_unique<PictographPicture>(read_picture(c, nearest));
    } else {
        int source = sizes->back();
        for (int em : *sizes) {
            if (em >= wanted) {
                source = em;
                break;
            }
        }
        picture = std::make_unique<PictographPicture>(scaled(read_picture(c, source), device_em));
    }
    if (picture->image.isNull())
        return nullptr;
    return cache.emplace(PictureKey{c, wanted}, std::move(picture)).first->second.get();
}

double em_pixels(const QFont& font, const QPaintDevice* device) {
    if (font.pixelSize() > 0)
        return font.pixelSize();
    const int dpi = device ? device->logicalDpiY() : 96;
    return font.pointSizeF() * dpi / 72.0;
}

namespace {

char32_t code_point_at(const QString& text, qsizetype i, qsizetype* length) {
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
    }
    *length = 1;
    return text.at(i).unicode();
}

// The logical width of a picture drawn for a font of `em` logical pixels, in
// whole pixels as QFontMetrics gives a glyph's advance: the text after it
// then starts on a whole pixel, as crisp as it is elsewhere.
double picture_width(char32_t c, double em, double ratio) {
    const PictographPicture* picture = pictograph_picture(c, em * ratio);
    return picture ? std::round(picture->advance * em / picture->em) : 0;
}

} // namespace

PictographText::PictographText(const QString& text, const QFont& font, const QPaintDevice* device)
    : font_(font), em_(em_pixels(font, device)) {
    const double ratio = device ? device->devicePixelRatioF() : 1.0;
    const QFontMetricsF metrics(font);
    line_height_ = metrics.ascent() + metrics.descent();
    leading_ = metrics.leading();
    ascent_ = metrics.ascent();
    double widest = 0;
    for (const QString& line_text : text.split(QLatin1Char('\n'))) {
        Line line;
        QString plain;
        auto end_plain = [&] {
            if (plain.isEmpty())
                return;
            const double w = metrics.horizontalAdvance(plain);
            line.runs.append({plain, 0, w});
            line.width += w;
            plain.clear();
        };
        for (qsizetype i = 0; i < line_text.size();) {
            qsizetype length = 1;
            const char32_t c = code_point_at(line_text, i, &length);
            if (has_pictograph(c)) {
                end_plain();
                const double w = picture_width(c, em_, ratio);
                line.runs.append({QString(), c, w});
                line.width += w;
            } else {
                plain += line_text.mid(i, length);
            }
            i += length;
        }
        end_plain();
        widest = std::max(widest, line.width);
        lines_.append(line);
    }
    const qsizetype n = lines_.size();
    size_ = QSize(int(std::ceil(widest - 0.01)),
                  int(std::ceil(n * line_height_ + (n - 1) * leading_ - 0.01)));
}

int PictographText::line_width(int line) const {
    return int(std::ceil(lines_.at(line).width - 0.01));
}

void PictographText::draw(QPainter& painter, const QRect& area, int alignment,
                          const QColor& ink) const {
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Whole pixels, as QStyle::alignedRect() places a block.
    const int block_height = size_.height();
    int top = area.top();
    if (alignment & Qt::AlignBottom)
        top = area.top() + area.height() - block_height;
    else if (alignment & Qt::AlignVCenter)
        top = area.top() + (area.height() - block_height) / 2;
    painter.save();
    painter.setFont(font_);
    painter.setPen(ink);
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_.at(i);
        const int width = line_width(int(i));
        int left = area.left();
        if (alignment & Qt::AlignRight)
            left = area.left() + area.width() - width;
        else if (alignment & Qt::AlignHCenter)
            left = area.left() + (area.width() - width) / 2;
        double x = left;
        const double baseline = top + i * (line_height_ + leading_) + ascent_;
        for (const Run& run : line.runs) {
            if (!run.pictograph) {
                painter.drawText(QPointF(x, baseline), run.text);
            } else if (const PictographPicture* picture =
                           pictograph_picture(run.pictograph, em_ * ratio)) {
                // The picture's pixels on device pixels, its pen on the baseline.
                const QImage& image = drawn_image(*picture, ink, ratio);
                const QPointF device_origin(std::round(x * ratio) - picture->pen.x(),
                                            std::round(baseline * ratio) - picture->pen.y());
                painter.drawImage(device_origin / ratio, image);
            }
            x += run.width;
        }
    }
    painter.restore();
}

const PictographText& PictographTextCache::text(const QString& text, const QFont& font,
                                                const QPaintDevice* device) {
    const double ratio = device ? device->devicePixelRatioF() : 1.0;
    const int dpi = device ? device->logicalDpiY() : 0;
    if (!text_ || text != key_text_ || ratio != key_ratio_ || dpi != key_dpi_ ||
        font != key_font_) {
        text_.emplace(text, font, device);
        key_text_ = text;
        key_font_ = font;
        key_ratio_ = ratio;
        key_dpi_ = dpi;
    }
    return *text_;
}

} // namespace tvc
