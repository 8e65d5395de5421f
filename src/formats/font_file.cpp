// The loader reads only what the chosen conversion can use, so a file of any
// size loads with bounded memory: raw fonts need their first 1024 bytes, ROM
// fonts 2048, Commodore 64 sets a short prefix and the length, and C sources
// are scanned a piece at a time.

#include "formats/font_file.h"

#include "formats/c_source_scanner.h"
#include "formats/converters.h"
#include "formats/file_io.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace tvc {
namespace {

constexpr qint64 PC_ROM_BYTES = 2048;

// Up to `count` bytes from the start of the file, fewer when it is shorter.
std::optional<std::vector<std::uint8_t>> read_prefix(QFile& file, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::size_t got = 0;
    while (got < count) {
        const qint64 n = file.read(reinterpret_cast<char*>(bytes.data() + got),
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

bool is_c_source_extension(const QString& ext) {
    return ext == QLatin1String(".c") || ext == QLatin1String(".h") || ext == QLatin1String(".txt");
}

// The conversion table: the extension first, then the size, else raw.
std::optional<FontData> read_font(QFile& file, const QString& ext) {
    const qint64 size = file.size();
    if (is_c_source_extension(ext)) {
        CSourceScanner scanner;
        // A small source needs no buffer of the full piece size.
        const auto piece = static_cast<std::size_t>(
            std::clamp<qint64>(size + 1, 1, static_cast<qint64>(SOURCE_READ_CHUNK)));
        if (!scan_c_source(file, scanner, piece))
            return std::nullopt;
        return font_from_c_source_values(scanner.values());
    }
    if (ext == QLatin1String(".64c")) {
        const auto prefix = read_prefix(file, C64_PREFIX_BYTES);
        if (!prefix)
            return std::nullopt;
        return convert_64c_data(*prefix, static_cast<std::uint64_t>(size));
    }
    if (ext == QLatin1String(".pf") || size == PC_ROM_BYTES) {
        const auto prefix = read_prefix(file, PC_ROM_BYTES);
        if (!prefix)
            return std::nullopt;
        return convert_pf_data(*prefix);
    }
    const auto prefix = read_prefix(file, FONT_BYTES);
    if (!prefix)
        return std::nullopt;
    return font_from_bytes(*prefix);
}

const QString LOAD_FAILED = QStringLiteral("Hiba betöltéskor");

QString byte_count_text() {
    return QStringLiteral("(%1 bájt)").arg(FONT_BYTES);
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

FontLoad load_font_file(const QString& path) {
    FontLoad load;
    load.file_name = base_name(path);
    load.extension = font_file_extension(path);

    if (const auto reason = unreadable_file_reason(path)) {
        load.fail(LOAD_FAILED, *reason);
        return load;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        load.fail(LOAD_FAILED, open_failed_reason(file.errorString()));
        return load;
    }
    load.font = read_font(file, load.extension);
    if (!load.font) {
        load.fail(LOAD_FAILED, read_failed_reason(file.errorString()));
        return load;
    }
    load.status_message =
        QStringLiteral("Betöltve (%1 formátum): %2 %3")
            .arg(load.extension.toUpper(), printable_name(load.file_name), byte_count_text());
    return load;
}

FontSave save_font_content(const QString& path, QByteArrayView content) {
    FontSave save;
    save.file_name = base_name(path);
    if (const auto reason = save_whole_file(path, content)) {
        save.fail(QStringLiteral("Mentési hiba"), *reason);
        return save;
    }
    save.ok = true;
    save.status_message =
        QStringLiteral("Elmentve: %1 %2").arg(printable_name(save.file_name), byte_count_text());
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
