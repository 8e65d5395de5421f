#pragma once
// The slowest file each reader accepts or refuses, at the readers' bounds:
// 16 MiB of the densest text or table the format allows, the glyph cap met
// late, a 16 MiB output from a small gzip member, pictures at the decoder's
// limits. A load of any of them must leave the window's thread within a
// quarter of a second; bench_formats times each through the load path the
// window calls, and bench/compare marks the figure against that goal.

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace tvc::bench {

struct WorstInput {
    QString name;      // the benchmark's row: "bdf_glyph_cap"
    QString file_name; // the extension chooses the reader
    std::function<QByteArray()> content;
    qint64 sparse_size = -1; // when not negative, the file is extended with a hole to this size
    bool picture = false;    // read as the font sheet import reads it
    QString machine_layout;  // read as a dump of that machine's character ROM
};

std::vector<WorstInput> worst_inputs();

} // namespace tvc::bench
