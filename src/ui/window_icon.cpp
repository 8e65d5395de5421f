#include "ui/window_icon.h"

#include "formats/foreign/little_endian.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>
#include <cstdint>
#include <span>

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

// Adds every picture the reader gives. Told no format, Qt's reader would load
// every image plugin to ask each whether it knows the bytes, and the ICO
// handler reads its PNG pictures that way.
void add_images(QIcon& icon, const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    for (int i = 0; i < MAX_ICON_IMAGES; ++i) {
        QImage image;
        if (!reader.read(&image))
            break;
        icon.addPixmap(QPixmap::fromImage(image));
        if (!reader.jumpToNextImage())
            break;
    }
}

} // namespace

QIcon icon_from_ico(const QByteArray& bytes) {
    const auto b = bytes_of(bytes);
    if (bytes.size() < DIRECTORY_BYTES || le16(b, 0) != 0 || le16(b, 2) != 1)
        return {};
    const int count = std::min(static_cast<int>(le16(b, 4)), MAX_ICON_IMAGES);
    if (bytes.size() < DIRECTORY_BYTES + ENTRY_BYTES * count)
        return {};

    QIcon icon;
    // Each picture in the file's order, the order in which the window system
    // is given them: one stored as PNG by the PNG reader, any other by the
    // ICO handler, from a copy whose directory lists only that picture (whose
    // bytes stay where the entry says).
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = DIRECTORY_BYTES + ENTRY_BYTES * i;
        const quint32 size = le32(b, entry + 8);
        const quint32 offset = le32(b, entry + 12);
        if (offset > quint64(bytes.size()) || size > quint64(bytes.size()) - offset)
            continue;
        const QByteArray picture = bytes.mid(offset, size);
        if (picture.startsWith("\x89PNG\r\n\x1a\n")) {
            add_images(icon, picture, "png");
        } else {
            QByteArray single = bytes;
            put_le16(single, 4, 1);
            single.replace(DIRECTORY_BYTES, ENTRY_BYTES, bytes.mid(entry, ENTRY_BYTES));
            add_images(icon, single, "ico");
        }
    }
    return icon;
}

} // namespace tvc
