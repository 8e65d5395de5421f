#pragma once
// What a run of tvcfont ends with: its exit status and the lines it prints.
// Commands build an Outcome and only main() touches the standard streams.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tvc {

inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_FILE_ERROR = 1;  // a file could not be read, decoded or written
inline constexpr int EXIT_USAGE_ERROR = 2; // the command line itself is wrong

struct Outcome {
    int status = EXIT_OK;
    QStringList out; // lines for stdout
    QStringList err; // lines for stderr
    QByteArray data; // written to stdout as it is, before any line
    // Lines for stderr that say `data` was written; printed only when it was.
    QStringList data_written;
};

} // namespace tvc
