#include "ui/window_icon.h"

#include "formats/foreign/little_endian.h"

#include <QBuffer>
#include <QByteArray>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

namespace tvc {

namespace {

constexpr qsizetype DIRECTORY_BYTES = 6;
constexpr qsizetype ENTRY_BYTES = 16;
constexpr int MAX_ICON_IMAGES = 64;

std::span<const std::uint8_t> bytes_of(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

void put_le16(QByteArray& bytes, qsizetype at, quint32 value) {
    bytes[at] = static_cast<char>(value & 0xff);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xff);
}

// The first picture the reader gives. Told no format, Qt's reader would load
// every image plugin to ask each whether it knows the bytes, and the ICO
// handler reads its PNG pictures that way.
QImage read_image(const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// One picture of the file: stored as PNG, or as a bitmap that Qt's ICO
// handler reads from a copy of the file whose directory lists only it.
struct IcoPicture {
    qsizetype entry = 0;
    QByteArray png;
    QSize size;
};

// The bytes and the format that Qt's readers read the picture from.
std::pair<QByteArray, const char*> source_of(const QByteArray& file, const IcoPicture& picture) {
    if (!picture.png.isEmpty())
        return {picture.png, "png"};
    QByteArray single = file;
    put_le16(single, 4, 1);
    single.replace(DIRECTORY_BYTES, ENTRY_BYTES, file.mid(picture.entry, ENTRY_BYTES));
    return {single, "ico"};
}

QImage decode(const QByteArray& file, const IcoPicture& picture) {
    const auto [bytes, format] = source_of(file, picture);
    return read_image(bytes, format);
}

// The picture's size from its header alone, where the reader tells it; the
// pictures are decoded when the window system is handed them.
QSize size_of(const QByteArray& file, const IcoPicture& picture) {
    const auto [bytes, format] = source_of(file, picture);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    return size.isValid() ? size : read_image(bytes, format).size();
}

// The icon keeps the file's bytes, not its pictures: a window asks for each
// size once, to hand it to the window system, and a decoded 256 x 256
// picture held for the rest of the run is a quarter of a megabyte. A size
// that is asked for is decoded then, and drawn as Qt draws an icon of
// pixmaps: from the smallest picture that covers it, or else the largest,
// scaled down to fit.
class IcoIconEngine : public QIconEngine {
public:
    IcoIconEngine(QByteArray file, QList<IcoPicture> pictures)
        : file_(std::move(file)), pictures_(std::move(pictures)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const IcoPicture* best = best_for(size);
        if (!best)
            return {};
        QImage image = decode(file_, *best);
        const QSize actual = actualSize(size, mode, state);
        if (image.size() != actual)
            image = image.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QPixmap normal = QPixmap::fromImage(image);
        // The other modes as Qt makes them from the normal picture. Only the
        // normal one is built here: an icon of pixmaps would keep every
        // picture it draws in the pixmap cache too.
        if (mode == QIcon::Normal)
            return normal;
        return QIcon(normal).pixmap(actual, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const IcoPicture* best = best_for(size);
        if (!best)
            return {};
        QSize actual = best->size;
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const IcoPicture& picture : pictures_)
            sizes << picture.size;
        return sizes;
    }

    bool isNull() override { return pictures_.isEmpty(); }
    QIconEngine* clone() const override { return new IcoIconEngine(file_, pictures_); }

private:
    const IcoPicture* best_for(const QSize& size) const {
        const auto area = [](const QSize& s) { return qint64{s.width()} * s.height(); };
        const IcoPicture* best = nullptr;
        for (const IcoPicture& picture : pictures_) {
            if (!best) {
                best = &picture;
                continue;
            }
            const qint64 a = area(best->size), b = area(picture.size);
            const qint64 wanted = area(size);
            const bool both_cover = std::min(a, b) >= wanted;
            if (both_cover ? b < a : b > a)
                best = &picture;
        }
        return best;
    }

    QByteArray file_;
    QList<IcoPicture> pictures_;
};

} // namespace

QIcon icon_from_ico(const QByteArray& bytes) {
    const auto b = bytes_of(bytes);
    if (bytes.size() < DIRECTORY_BYTES || le16(b, 0) != 0 || le16(b, 2) != 1)
        return {};
    const int count = std::min(static_cast<int>(le16(b, 4)), MAX_ICON_IMAGES);
    if (bytes.size() < DIRECTORY_BYTES + ENTRY_BYTES * count)
        return {};

    // Each picture in the file's order, the order in which the window system
    // is given them, with the size its header gives.
    QList<IcoPicture> pictures;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = DIRECTORY_BYTES + ENTRY_BYTES * i;
        const quint32 size = le32(b, entry + 8);
        const quint32 offset = le32(b, entry + 12);
        if (offset > quint64(bytes.size()) || size > quint64(bytes.size()) - offset)
            continue;
        IcoPicture picture{entry, {}, {}};
        const QByteArray stored = bytes.mid(offset, size);
        if (stored.startsWith("\x89PNG\r\n\x1a\n"))
            picture.png = stored;
        picture.size = size_of(bytes, picture);
        if (!picture.size.isEmpty())
            pictures << picture;
    }
    if (pictures.isEmpty())
        return {};
    return QIcon(new IcoIconEngine(bytes, std::move(pictures)));
}

} // namespace tvc
