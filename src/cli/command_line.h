#pragma once
// Reading tvcfont's command line into one request. Everything that can be
// checked without touching a file is checked here, so that a usage error
// never reads an input or writes an output.

#include "formats/machines/machine_layouts.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace tvc {

struct CodePageTable;
struct FontFormat;

// The path that stands for the standard input or output.
inline const QString STANDARD_STREAM = QStringLiteral("-");

// --help or --version: the text to print.
struct TextRequest {
    QString text;
};

// The font a command reads: a path ("-" for the standard input), and the
// format --from names, which overrides the extension and the content tests.
struct FontSource {
    QString path;
    const FontFormat* format = nullptr;
    // --layout, or --offset/--first/--count: a dump of another machine's
    // character ROM, read by that layout.
    std::optional<MachineLayout> layout;
    // --codepage: the page of the font's codes, whatever the file says.
    const CodePageTable* code_page = nullptr;
};

// One conversion: an input and where it goes ("-" for the standard output).
struct Conversion {
    FontSource input;
    QString output;
};

struct ConvertRequest {
    std::vector<Conversion> conversions; // one, or one per input with --out-dir
    const FontFormat* format = nullptr;  // the writer: --to, else the output's extension
    QString out_dir;                     // --out-dir, empty without it
    // --name: the array or label of the C, header and assembler output;
    // empty: named after each output file.
    QString identifier;
    bool quiet = false;   // --quiet: only failures are printed
    bool compose = false; // --compose: blank accented letters composed
};

inline constexpr int DEFAULT_PREVIEW_SCALE = 6;
inline constexpr int MAX_PREVIEW_SCALE = 6;

struct PreviewRequest {
    FontSource font;
    QString output;
    QString text;          // the scroll text, markup included
    int palette_index = 0; // into TVC_PALETTES
    std::int64_t scroll_x = 0;
    int scale = DEFAULT_PREVIEW_SCALE;
    bool quiet = false;
};

// tvcfont info: what a file holds, nothing written.
struct InfoRequest {
    FontSource font;
};

// tvcfont check: the checks of a finished font, per slot.
struct CheckRequest {
    FontSource font;
    bool quiet = false;
};

struct UsageError {
    QString message; // one line, naming what is wrong and where the help is
};

using Request = std::variant<TextRequest, ConvertRequest, PreviewRequest, InfoRequest, CheckRequest,
                             UsageError>;

// `arguments` as QCoreApplication::arguments() gives them, program first.
Request parse_command_line(const QStringList& arguments);

// The output path of an input converted into a folder: its base name with
// the input's extension (compound ones such as ".psf.gz" whole) replaced by
// the writer's first one.
QString output_in_folder(const QString& folder, const QString& input, const FontFormat& writer);

} // namespace tvc
