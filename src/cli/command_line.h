#pragma once
// Reading tvcfont's command line into one request. Everything that can be
// checked without touching a file is checked here, so that a usage error
// never reads an input or writes an output.

#include "cli/file_kinds.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <variant>

namespace tvc {

// --help or --version: the text to print.
struct TextRequest {
    QString text;
};

struct ConvertRequest {
    QString input;
    QString output;
    const FontFormat* format = nullptr; // the writer
};

inline constexpr int DEFAULT_PREVIEW_SCALE = 6;
inline constexpr int MAX_PREVIEW_SCALE = 6;

struct PreviewRequest {
    QString font;
    QString output;
    QString text;          // the scroll text, markup included
    int palette_index = 0; // into TVC_PALETTES
    std::int64_t scroll_x = 0;
    int scale = DEFAULT_PREVIEW_SCALE;
};

struct UsageError {
    QString message; // one line, naming what is wrong and where the help is
};

using Request = std::variant<TextRequest, ConvertRequest, PreviewRequest, UsageError>;

// `arguments` as QCoreApplication::arguments() gives them, program first.
Request parse_command_line(const QStringList& arguments);

} // namespace tvc
