// The loader reads only what the chosen conversion can use, so a file of any
// size loads with bounded memory: the original formats need a prefix and the
// length, C sources are scanned a piece at a time, and the foreign formats,
// which must be parsed whole, are refused beyond FOREIGN_FONT_MAX_BYTES.

#include "formats/loader/font_file.h"

#include "formats/loader/disk_files.h"
#include "formats/loader/file_io.h"
#include "formats/loader/font_formats.h"
#include "formats/placement/glyph_placement.h"
#include "formats/tvc/c_comment_probe.h"
#include "formats/tvc/c_source_scanner.h"
#include "formats/tvc/pc_rom_layout.h"

#include <algorithm>
#include <vector>

namespace tvc {
namespace {

const QString LOAD_FAILED = QStringLiteral("Hiba betöltéskor");

// Up to `count` bytes from the device's position, fewer when it ends sooner.
std::optional<std::vector<std::uint8_t>> read_prefix(QIODevice& device, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::size_t got = 0;
    while (got < count) {
        const qint64 n = device.read(reinterpret_cast<char*>(bytes.data() + got),
                                     static_cast<qint64>(count - got));
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

// What reading by one row gave: a font, or the reason there is none.
struct Reading {
    std::optional<FontImport> import; // empty on a read error
    QString read_error;
};

Reading read_error(QIODevice& device) {
    return {std::nullopt, read_failed_reason(device.errorString())};
}

// The rows of a glyph when a file of `size` bytes is a dump of the 8x14 (EGA)
// or 8x16 (VGA) character ROM: 256 glyphs of one byte a row.
std::optional<int> tall_pc_rom_rows(std::uint64_t size) {
    for (const int rows : {14, 16})
        if (size == std::uint64_t{PC_ROM_GLYPHS} * static_cast<std::uint64_t>(rows))
            return rows;
    return std::nullopt;
}

// A font file of any kind that is parsed or scanned whole is at most
// FOREIGN_FONT_MAX_BYTES: far beyond any font, and small enough that the
// reading stays well under a quarter of a second.
Reading too_large(const FontFormat& row, std::uint64_t size) {
    FontImport refused;
    refused.refusal = QStringLiteral("a fájl túl nagy egy %1 betűkészlethez (%2 bájt, "
                                     "legfeljebb %3)")
                          .arg(row.title)
                          .arg(size)
                          .arg(FOREIGN_FONT_MAX_BYTES);
    return {refused, {}};
}

// Signs that a file of a fixed-size format is something else: a PixelFontEdit
// font is 2048 bytes; a Commodore 64 set is whole 8-byte characters, at most
// two sets of 256, after a 2-byte load address or none.
std::optional<QString> format_size_warning(const FontFormat& row, std::uint64_t size) {
    if (row.name == QLatin1String("pf") && size != PC_ROM_BYTES)
        return QStringLiteral("a fájl %1 bájtos, nem %2: valószínűleg nem PixelFontEdit "
                              "betűkészlet")
            .arg(size)
            .arg(PC_ROM_BYTES);
    if (row.name == QLatin1String("64c")) {
        const std::uint64_t data = size % GLYPH_BYTES == 2 ? size - 2 : size;
        if (data == 0 || data % GLYPH_BYTES != 0 || data > 2 * PC_ROM_BYTES)
            return QStringLiteral("a fájl %1 bájtos: valószínűleg nem Commodore 64 "
                                  "karakterkészlet (az 8 bájtos karakterekből áll, legfeljebb "
                                  "%2 bájt, esetleg 2 bájtos betöltési cím után)")
                .arg(size)
                .arg(2 * PC_ROM_BYTES);
    }
    return std::nullopt;
}

Reading read_prefix_row(QIODevice& device, const FontFormat& row, std::uint64_t size,
                        bool raw_fallback, const FontReadOptions& options) {
    if (raw_fallback)
        if (const auto rows = tall_pc_rom_rows(size)) {
            FontImport refused;
            refused.refusal =
                QStringLiteral("a fájl %1 bájtos, 256 karakteres PC ROM font; ").arg(size) +
                oversize_refusal(GLYPH_COLUMNS, *rows);
            return {refused, {}};
        }
    const auto prefix = read_prefix(device, row.prefix_bytes);
    if (!prefix)
        return read_error(device);
    FontImport import = row.convert(*prefix, size, options);
    import.glyph_width = GLYPH_COLUMNS;
    import.glyph_height = GLYPH_ROWS;
    // The glyphs the file holds as its format has them: a raw font's 128 (a
    // PC ROM font's 256 at PC_ROM_BYTES), at most 256 for the 256-character
    // formats, fewer when the file is shorter.
    const bool rom_size = size == PC_ROM_BYTES;
    const std::uint64_t most =
        &row == &raw_font_format() && !rom_size ? GLYPH_COUNT : PC_ROM_GLYPHS;
    import.glyph_count = static_cast<int>(std::min<std::uint64_t>(size / GLYPH_BYTES, most));
    // Only the raw rule takes any file whatever its size; a size that is
    // neither a TVC font's nor a PC ROM font's says it is something else.
    if (raw_fallback && size != FONT_BYTES && !rom_size)
        import.warnings << QStringLiteral("a fájl %1 bájtos, nem 1024: valószínűleg nem TVC "
                                          "betűkészlet, nyersen olvasva")
                               .arg(size);
    else if (const auto warning = format_size_warning(row, size))
        import.warnings << *warning;
    return {import, {}};
}

Reading read_scanned_row(QIODevice& device, const FontFormat& row, std::uint64_t size,
                         const FontReadOptions& options) {
    if (size > FOREIGN_FONT_MAX_BYTES)
        return too_large(row, size);
    std::uint64_t read_so_far = 0;
    CSourceScanner scanner;
    CCommentProbe probe;
    // A small source needs no buffer of the full piece size; a stream's size
    // is not known beforehand.
    const auto piece_size =
        device.isSequential() ? SOURCE_READ_CHUNK
                              : static_cast<std::size_t>(std::clamp<qint64>(
                                    device.size() + 1, 1, static_cast<qint64>(SOURCE_READ_CHUNK)));
    std::vector<std::uint8_t> buffer(piece_size);
    while (!scanner.complete()) {
        const qint64 n =
            device.read(reinterpret_cast<char*>(buffer.data()), static_cast<qint64>(buffer.size()));
        if (n < 0)
            return read_error(device);
        if (n == 0)
            break;
        // A stream has no size to refuse beforehand.
        read_so_far += static_cast<std::uint64_t>(n);
        if (read_so_far > FOREIGN_FONT_MAX_BYTES)
            return too_large(row, read_so_far);
        const std::span piece(buffer.data(), static_cast<std::size_t>(n));
        scanner.feed(piece);
        probe.feed(piece);
    }
    scanner.finish();
    FontImport import;
    if (scanner.values().size() >= PC_ROM_BYTES)
        import = place_pc_rom(scanner.values(), options.code_page);
    else
        import.font = font_from_c_source_values(scanner.values());
    import.glyph_width = GLYPH_COLUMNS;
    import.glyph_height = GLYPH_ROWS;
    import.glyph_count = static_cast<int>(scanner.values().size() / GLYPH_BYTES);
    if (probe.hex_in_comments() > 0 && !scanner.values().empty())
        import.warnings << QStringLiteral("%1 hexadecimális érték megjegyzésben áll, és ezek is "
                                          "a betűkészletbe kerültek")
                               .arg(probe.hex_in_comments());
    else if (scanner.values().empty())
        import.warnings << QStringLiteral("a szövegben nincs egyetlen bájtérték sem: üres "
                                          "betűkészlet");
    return {import, {}};
}

Reading read_foreign_row(QIODevice& device, const FontFormat& row, std::uint64_t size,
                         const FontReadOptions& options) {
    if (size > FOREIGN_FONT_MAX_BYTES)
        return too_large(row, size);
    const auto bytes = read_prefix(device, static_cast<std::size_t>(size));
    if (!bytes)
        return read_error(device);
    return {row.read(*bytes, options), {}};
}

Reading read_by_row(QIODevice& device, const FontFormat& row, std::uint64_t size, bool raw_fallback,
                    const FontReadOptions& options) {
    switch (row.reading) {
    case FontReading::Prefix:
        return read_prefix_row(device, row, size, raw_fallback, options);
    case FontReading::Scanned:
        return read_scanned_row(device, row, size, options);
    case FontReading::Foreign:
        return read_foreign_row(device, row, size, options);
    case FontReading::None:
        break;
    }
    FontImport refused;
    refused.refusal = QStringLiteral("a %1 formátum nem olvasható betűkészletként").arg(row.title);
    return {refused, {}};
}

// The row that reads the file, and how the status line names its format.
struct Choice {
    const FontFormat* row = nullptr;
    QString label;
    bool raw_fallback = false;
};

// The conversion table: the extension first (a claimed one only after the
// claimant's content test), then the content tests, else raw.
std::optional<Choice> choose_row(QIODevice& device, const FontLoad& load) {
    QString matched;
    const FontFormat* row = format_for_input(load.file_name, &matched);
    if (row && row->reading == FontReading::None)
        row = nullptr;
    const bool claimed =
        std::any_of(font_formats().begin(), font_formats().end(),
                    [&](const FontFormat& f) { return f.content_claims.contains(matched); });
    if (row && !claimed)
        return Choice{row, matched.toUpper(), row == &raw_font_format()};

    const auto head = read_prefix(device, CONTENT_TEST_BYTES);
    if (!head || !device.seek(0))
        return std::nullopt;
    if (row) {
        if (const FontFormat* claimant = format_claiming(matched, *head))
            return Choice{claimant, claimant->title, false};
        return Choice{row, matched.toUpper(), row == &raw_font_format()};
    }
    if (const FontFormat* detected = format_by_content(*head))
        return Choice{detected, detected->title, false};
    return Choice{&raw_font_format(), load.extension.toUpper(), true};
}

QString byte_count_text(qint64 count) {
    return QStringLiteral("(%1 bájt)").arg(count);
}

} // namespace

QString font_file_extension(const QString& path) {
    const QString name = base_name(path);
    qsizetype start = 0;
    while (start < name.size() && name[start] == QLatin1Char('.'))
        ++start;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < start)
        return {};
    return name.mid(dot).toLower();
}

QString missing_characters_text(const QStringList& missing, qsizetype shown) {
    if (missing.isEmpty())
        return {};
    const bool cut = shown >= 0 && missing.size() > shown;
    QString list = (cut ? missing.first(shown) : missing).join(QLatin1Char(' '));
    if (cut)
        list += QStringLiteral(" …");
    return QStringLiteral("%1 karakter hiányzik: %2").arg(missing.size()).arg(list);
}

QString loaded_status_text(const FontLoad& load, const QString& shown) {
    QString text = QStringLiteral("Betöltve (%1 formátum): %2 %3")
                       .arg(load.format_label, shown, byte_count_text(FONT_BYTES));
    // The page a PC ROM font has always been read by goes unsaid; one that
    // the file named, its shapes showed or the user gave is told.
    const CodePageOrigin origin = load.code_page.origin;
    if (!load.code_page.name.isEmpty() && origin != CodePageOrigin::None &&
        origin != CodePageOrigin::Default)
        text += QStringLiteral(", kódlap: %1 (%2)")
                    .arg(load.code_page.name, code_page_origin_text(origin));
    if (!load.missing.isEmpty())
        text += QStringLiteral("; ") + missing_characters_text(load.missing, STATUS_MISSING_SHOWN);
    return text;
}

namespace {

// A load with the file's base name and extension, worked out once from the
// path or the name that stands for it.
FontLoad named_load(const QString& name) {
    FontLoad load;
    load.file_name = base_name(name);
    load.extension = font_file_extension(name);
    return load;
}

// Reads the device into `load`, which already names the file.
void read_device(FontLoad& load, QIODevice& device, const FontFormat* format,
                 const FontReadOptions& options) {
    std::optional<Choice> choice;
    if (format)
        choice = Choice{format, format->title, false};
    else
        choice = choose_row(device, load);
    if (!choice) {
        load.fail(LOAD_FAILED, read_failed_reason(device.errorString()));
        return;
    }
    const std::uint64_t size = device.size() > 0 ? static_cast<std::uint64_t>(device.size()) : 0;
    Reading reading = read_by_row(device, *choice->row, size, choice->raw_fallback, options);
    if (!reading.import) {
        load.fail(LOAD_FAILED, reading.read_error);
        return;
    }
    static_cast<FontImport&>(load) = std::move(*reading.import);
    if (!load.font) {
        load.fail(LOAD_FAILED, load.refusal);
        return;
    }
    load.format = choice->row;
    load.format_label = choice->label;
    load.status_message = loaded_status_text(load, printable_name(load.file_name));
}

FontLoad load_from_path(const QString& path, const FontFormat* format,
                        const FontReadOptions& options) {
    FontLoad load = named_load(path);
    const InputFile input = open_input_file(path);
    if (!input.file) {
        load.fail(LOAD_FAILED, input.reason);
        return load;
    }
    read_device(load, *input.file, format, options);
    return load;
}

} // namespace

FontLoad load_font_device(QIODevice& device, const QString& name, const FontFormat* format,
                          const FontReadOptions& options) {
    FontLoad load = named_load(name);
    read_device(load, device, format, options);
    return load;
}

FontLoad load_font_file(const QString& path, const FontReadOptions& options) {
    return load_from_path(path, nullptr, options);
}

FontLoad load_font_file(const QString& path, const FontFormat& format,
                        const FontReadOptions& options) {
    return load_from_path(path, &format, options);
}

FontSave save_font_content(const QString& path, QByteArrayView content) {
    FontSave save;
    save.file_name = base_name(path);
    if (const auto reason = save_whole_file(path, content)) {
        save.fail(QStringLiteral("Mentési hiba"), *reason);
        return save;
    }
    save.ok = true;
    save.status_message = QStringLiteral("Elmentve: %1 %2")
                              .arg(printable_name(save.file_name), byte_count_text(content.size()));
    return save;
}

FontSave save_font_file(const QString& path, const FontData& font) {
    return save_font_content(
        path, QByteArrayView(reinterpret_cast<const char*>(font.data()), font.size()));
}

bool saves_in_place(const std::optional<QString>& current_file_path) {
    return current_file_path && current_file_path->endsWith(QLatin1String(".fnt"));
}

} // namespace tvc
