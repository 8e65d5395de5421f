#pragma once
// A walk over the chunks of a PNG stream before the image library sees it.
// libpng trusts a chunk's length field and allocates what it claims (a
// 41-byte file claiming a 2 GiB chunk took 2 GiB), prints its own complaints
// about cut files and bad checksums to the standard error, and Qt turns the
// transparent grey value of a grey picture into transparent black. The walk
// refuses a stream whose chunks claim more than it holds or fail their CRC,
// and finds the one chunk that the sheet import must drop.

#include <QIODevice>

#include <optional>

namespace tvc {

struct PngChunkWalk {
    bool is_png = false; // the stream starts with the PNG signature
    bool sound = false;  // every chunk up to IEND is whole and its CRC right
    // The tRNS chunk of a grey picture (colour type 0), as the byte range of
    // the whole chunk (length, type, data and CRC) in the stream.
    std::optional<qint64> grey_trns_offset;
    qint64 grey_trns_size = 0;
};

// Reads `device` from its current position to IEND (or its end), with
// bounded memory; leaves the position wherever the walk stopped.
PngChunkWalk walk_png_chunks(QIODevice& device);

} // namespace tvc
