#include "formats/foreign/gzip_data.h"

#include "formats/loader/font_import.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace tvc {
namespace {

constexpr int GZIP_WINDOW_BITS = 16 + MAX_WBITS; // gzip wrapper only
constexpr std::size_t CHUNK = 64 * 1024;

// Inflates members one after another until the input ends, `limit` output
// bytes are made, or the stream breaks. Returns false on a broken stream.
bool inflate_into(std::span<const std::uint8_t> input, std::size_t limit, QByteArray& out,
                  bool& over_limit) {
    z_stream zs{};
    if (inflateInit2(&zs, GZIP_WINDOW_BITS) != Z_OK)
        return false;
    zs.next_in = const_cast<Bytef*>(input.data());
    zs.avail_in = static_cast<uInt>(input.size());
    std::array<Bytef, CHUNK> buffer;
    bool ok = true;
    over_limit = false;
    while (true) {
        zs.next_out = buffer.data();
        zs.avail_out = static_cast<uInt>(buffer.size());
        const int rc = inflate(&zs, Z_NO_FLUSH);
        const std::size_t made = buffer.size() - zs.avail_out;
        const std::size_t room = limit - static_cast<std::size_t>(out.size());
        out.append(reinterpret_cast<const char*>(buffer.data()),
                   static_cast<qsizetype>(std::min(made, room)));
        if (made > room) {
            over_limit = true;
            break;
        }
        if (rc == Z_STREAM_END) {
            if (zs.avail_in == 0 || !is_gzip({zs.next_in, zs.avail_in}))
                break; // trailing bytes that are no gzip member are ignored
            inflateReset(&zs);
            continue;
        }
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) {
            ok = false; // the stream ends before its end marker
            break;
        }
        if (rc != Z_OK) {
            ok = false;
            break;
        }
    }
    inflateEnd(&zs);
    return ok;
}

} // namespace

bool is_gzip(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0x1F && bytes[1] == 0x8B && bytes[2] == 8;
}

Inflated gunzip(std::span<const std::uint8_t> bytes, std::size_t max_bytes) {
    Inflated result;
    bool over_limit = false;
    // A size_t input is larger than zlib's uInt only far beyond the readers' cap.
    if (bytes.size() > FOREIGN_FONT_MAX_BYTES) {
        result.error = QStringLiteral("a tömörített fájl túl nagy");
        return result;
    }
    if (!inflate_into(bytes, max_bytes, result.bytes, over_limit))
        result.error = QStringLiteral("a gzip-tömörítés sérült vagy csonka");
    else if (over_limit)
        result.error = QStringLiteral("kicsomagolva több mint %1 MiB, ez nem bittérképes font")
                           .arg(max_bytes >> 20);
    if (!result.error.isEmpty())
        result.bytes.clear();
    return result;
}

QByteArray gunzip_head(std::span<const std::uint8_t> head, std::size_t count) {
    QByteArray out;
    bool over_limit = false;
    inflate_into(head.first(std::min(head.size(), FOREIGN_FONT_MAX_BYTES)), count, out, over_limit);
    return out;
}

Inflated plain_or_gunzip(std::span<const std::uint8_t> bytes) {
    if (is_gzip(bytes))
        return gunzip(bytes, FOREIGN_FONT_MAX_BYTES);
    Inflated plain;
    plain.bytes = QByteArray(reinterpret_cast<const char*>(bytes.data()),
                             static_cast<qsizetype>(bytes.size()));
    return plain;
}

QByteArray gzip_compress(QByteArrayView content) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // zlib would name the system it was built for in the header; "unknown"
    // makes the same font the same bytes on every platform.
    gz_header header{};
    header.os = 255;
    deflateSetHeader(&zs, &header);
    QByteArray out(static_cast<qsizetype>(deflateBound(&zs, static_cast<uLong>(content.size()))),
                   Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    zs.avail_in = static_cast<uInt>(content.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    out.resize(rc == Z_STREAM_END ? static_cast<qsizetype>(zs.total_out) : 0);
    deflateEnd(&zs);
    return out;
}

bool names_gzip_file(const QString& path) {
    return path.endsWith(QLatin1String(".gz"), Qt::CaseInsensitive);
}

} // namespace tvc
