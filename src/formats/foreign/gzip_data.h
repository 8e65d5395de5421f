#pragma once
// Gzip-compressed fonts (.psf.gz, .pcf.gz): recognising and inflating them
// with a cap on the size, so that a small file cannot unpack into gigabytes,
// and compressing the fonts written under such names.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

namespace tvc {

bool is_gzip(std::span<const std::uint8_t> bytes);

struct Inflated {
    QByteArray bytes; // the whole content when `error` is empty
    QString error;    // Hungarian, lower case
};

// Inflates every gzip member of `bytes`; refuses a damaged stream or one that
// would unpack to more than `max_bytes`.
Inflated gunzip(std::span<const std::uint8_t> bytes, std::size_t max_bytes);

// The first `count` bytes (fewer if the stream is shorter or damaged) of what
// the beginning of a gzip stream unpacks to: enough for a content test.
QByteArray gunzip_head(std::span<const std::uint8_t> head, std::size_t count);

// The bytes of a file that may be gzip-compressed: inflated when it is, as
// they are when not. Readers begin with this.
Inflated plain_or_gunzip(std::span<const std::uint8_t> bytes);

// The content compressed into one gzip member, as gzip writes it: the file of
// an output named "*.gz".
QByteArray gzip_compress(QByteArrayView content);

// Whether a path's name ends in ".gz" (any case): such an output is compressed.
bool names_gzip_file(const QString& path);

// The view of a QByteArray as bytes.
inline std::span<const std::uint8_t> byte_span(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()),
            static_cast<std::size_t>(data.size())};
}

} // namespace tvc
