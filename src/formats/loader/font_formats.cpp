// Looking rows up in the table of font formats.

#include "formats/loader/font_formats.h"

#include "formats/loader/file_io.h"
#include "formats/tvc/font_source_text.h"

namespace tvc {
namespace {

// Whether the base name ends in the extension and has more before it than
// dots: a file named ".pf" has no extension, as the loader has always said.
bool has_extension(const QString& name, const QString& extension) {
    if (!name.endsWith(extension, Qt::CaseInsensitive))
        return false;
    // For "..pf" the stem is ".", which holds nothing but dots, so there is no extension; for
    // "a.pf" the stem is "a" and the match stands.
    const QString stem = name.left(name.size() - extension.size());
    for (const QChar c : stem)
        if (c != QLatin1Char('.'))
            return true;
    return false;
}

// The longest extension of `list` that ends the path's base name.
QString longest_match(const QString& name, const QStringList& list) {
    // Stays empty when nothing matches. The result has the table's spelling, not the file's:
    // "FONT.PF" gives ".pf".
    QString best;
    for (const QString& ext : list)
        if (ext.size() > best.size() && has_extension(name, ext))
            best = ext;
    return best;
}

// Takes the test as a member function pointer, so one loop serves both readable() and writable().
// The pointers returned lead into the static table.
std::vector<const FontFormat*> rows_where(bool (FontFormat::*has)() const) {
    std::vector<const FontFormat*> rows;
    for (const FontFormat& row : font_formats())
        if ((row.*has)())
            rows.push_back(&row);
    return rows;
}

QStringList names_where(bool (FontFormat::*has)() const) {
    QStringList names;
    for (const FontFormat* row : rows_where(has))
        names << row->name;
    return names;
}

} // namespace

const FontFormat* format_for_input(const QString& path, QString* matched) {
    const QString name = base_name(path);
    const FontFormat* found = nullptr;
    QString best;
    for (const FontFormat& row : font_formats()) {
        const QString ext = longest_match(name, row.extensions);
        // Strictly longer, so a row without a match (length 0) never replaces anything and a tie
        // keeps the earlier row.
        if (ext.size() > best.size()) {
            best = ext;
            found = &row;
        }
    }
    if (matched)
        *matched = best;
    return found;
}

// Searches the output extensions only, so the answer can differ from format_for_input(): "font.h"
// is written by the h row but read by the c row, and "font.rom" has no writer at all.
const FontFormat* format_for_output(const QString& path) {
    const QString name = base_name(path);
    const FontFormat* found = nullptr;
    qsizetype best = 0;
    for (const FontFormat& row : font_formats()) {
        const QString ext = longest_match(name, row.write_extensions);
        if (ext.size() > best) {
            best = ext.size();
            found = &row;
        }
    }
    return found;
}

const FontFormat* format_named(const QString& name) {
    for (const FontFormat& row : font_formats())
        if (row.name.compare(name, Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

const FontFormat* format_by_content(std::span<const std::uint8_t> head) {
    // The test pointer is checked before it is called, since many rows have none. Rows the loader
    // doesn't read are skipped.
    for (const FontFormat& row : font_formats())
        if (row.detect && row.reading != FontReading::None && row.detect(head))
            return &row;
    return nullptr;
}

const FontFormat* format_claiming(const QString& extension, std::span<const std::uint8_t> head) {
    // Without an extension there is nothing to claim; such a file is left to the other lookups.
    if (extension.isEmpty())
        return nullptr;
    for (const FontFormat& row : font_formats())
        if (row.detect && row.reading != FontReading::None &&
            row.content_claims.contains(extension, Qt::CaseInsensitive) && row.detect(head))
            return &row;
    return nullptr;
}

const FontFormat& raw_font_format() {
    // Relies on make_rows() putting tvc_row() first.
    return font_formats().front();
}

QByteArray font_file_content(const FontFormat& format, const FontData& font,
                             const QString& identifier) {
    // Rows with a naming writer always go through it, with the default name filled in here, so
    // `write` runs only for rows that lack one. A row with neither yields an empty array, not an
    // error.
    if (format.write_named)
        return format.write_named(font,
                                  identifier.isEmpty() ? DEFAULT_SOURCE_IDENTIFIER : identifier);
    return format.write ? format.write(font) : QByteArray();
}

QStringList readable_format_names() {
    return names_where(&FontFormat::readable);
}

QStringList writable_format_names() {
    return names_where(&FontFormat::writable);
}

std::vector<const FontFormat*> readable_formats() {
    return rows_where(&FontFormat::readable);
}

std::vector<const FontFormat*> writable_formats() {
    return rows_where(&FontFormat::writable);
}

std::vector<const FontFormat*> import_formats() {
    std::vector<const FontFormat*> rows;
    // An import entry counts as present when its menu text is set; its other fields may be empty,
    // as the start folder of the C row is.
    for (const FontFormat& row : font_formats())
        if (!row.import_entry.menu_text.isEmpty())
            rows.push_back(&row);
    return rows;
}

// An empty list gives an empty string, with no catch-all pattern added.
QString extension_patterns(const QStringList& extensions) {
    QStringList patterns;
    for (const QString& ext : extensions)
        patterns << QLatin1Char('*') + ext;
    return patterns.join(QLatin1Char(';'));
}

} // namespace tvc
