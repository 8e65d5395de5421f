/*
 * Shared groundwork for the picture decoders: memory estimate, refusal wording and signature
 * checks.
 */
#include "formats/picture/pixel_picture.h"

#include <algorithm>

namespace tvc {

qint64 decoded_picture_bytes(QSize size, int bits_per_pixel) {
    // Shallower pictures still count as 32 bits, the size of a decoded ARGB pixel.
    const qint64 bits = std::max(32, bits_per_pixel);
    const qint64 line = (qint64{size.width()} * bits + 31) / 32 * 4;
    // Needs 64 bits: 1000000×1000000 pixels at 32 bits make 4000000000000 bytes.
    return line * size.height();
}

QString damaged_picture_reason() {
    return QStringLiteral("hibás vagy csonka képadat");
}

QString picture_too_large_reason(QSize size) {
    return QStringLiteral("a kép túl nagy (%1×%2 képpont)").arg(size.width()).arg(size.height());
}

bool is_png_data(QByteArrayView bytes) {
    return bytes.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8));
}

bool is_bmp_data(QByteArrayView bytes) {
    return bytes.startsWith("BM");
}

} // namespace tvc
