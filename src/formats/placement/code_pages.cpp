// Looking code pages up by the names that files and users give them.

#include "formats/placement/code_pages.h"

#include <QHash>

#include <utility>

namespace tvc {
namespace {

// A name without case, dashes, underscores and spaces: "ISO_8859-2" and
// "iso88592" are one name.
QString folded(QStringView name) {
    // Dots survive the folding, which is why the alias table below spells "iso646.1991irv" with
    // one.
    QString out;
    for (const QChar c : name)
        if (c != u'-' && c != u'_' && c != u' ')
            out += c.toLower();
    return out;
}

// Other names of the pages, folded, as files and programs write them.
const QHash<QString, QString>& aliases() {
    // Keys must be in folded form, because they are looked up with a folded name. Values must be
    // spelled as the page table spells them, dash included, because code_page_named compares them
    // without folding.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> a;
        const std::pair<const char*, const char*> pairs[] = {
            {"latin1", "iso8859-1"},         {"latin2", "iso8859-2"},    {"latin3", "iso8859-3"},
            {"latin4", "iso8859-4"},         {"latin5", "iso8859-9"},    {"latin6", "iso8859-10"},
            {"latin7", "iso8859-13"},        {"latin8", "iso8859-14"},   {"latin9", "iso8859-15"},
            {"latin10", "iso8859-16"},       {"ascii", "iso8859-1"},     {"usascii", "iso8859-1"},
            {"iso646.1991irv", "iso8859-1"}, {"macintosh", "mac-roman"}, {"mac", "mac-roman"},
            {"appleroman", "mac-roman"},     {"cyrillic", "iso8859-5"},  {"koi8", "koi8-r"},
        };
        for (const auto& [alias, name] : pairs)
            a.insert(QString::fromLatin1(alias), QString::fromLatin1(name));
        return a;
    }();
    return table;
}

// Takes a name that is already folded and folds the table's side to match, so "iso88592" finds the
// page written "iso8859-2".
const CodePageTable* page_of_folded(const QString& name) {
    for (const CodePageTable& page : code_page_tables())
        if (folded(QString::fromLatin1(page.name)) == name)
            return &page;
    return nullptr;
}

// Takes a folded name. ISO 10646 is matched by its beginning, so "iso106461", from "ISO10646-1",
// counts too.
bool is_unicode_name(const QString& folded_name) {
    return folded_name == u"unicode" || folded_name.startsWith(u"iso10646") ||
           folded_name == u"ucs" || folded_name == u"ucs2" || folded_name == u"utf8" ||
           folded_name == u"utf16";
}

} // namespace

const CodePageTable* code_page_named(QStringView name) {
    for (const CodePageTable& page : code_page_tables())
        if (name.compare(QLatin1String(page.name), Qt::CaseInsensitive) == 0)
            return &page;
    return nullptr;
}

// Tries the page names first, then the aliases, then the name without a vendor prefix.
const CodePageTable* code_page_for_label(QStringView label) {
    QString name = folded(label);
    if (const CodePageTable* page = page_of_folded(name))
        return page;
    if (const auto alias = aliases().find(name); alias != aliases().end())
        return code_page_named(*alias);
    // "windows1250", "ibm437", "dos852", "msdos437", "x-mac-roman": the number
    // or the rest names the page.
    for (const char* prefix : {"windows", "ibm", "msdos", "dos", "ms", "x", "cp"})
        if (name.startsWith(QLatin1String(prefix))) {
            // "windows1250" leaves "1250" and is looked up as "cp1250". A prefix that leads to no
            // page does not end the search; the remaining prefixes are still tried.
            const QString rest = name.mid(qsizetype(qstrlen(prefix)));
            if (const CodePageTable* page = page_of_folded(QStringLiteral("cp") + rest))
                return page;
            // Serves rests that are whole names: "xmacroman" leaves "macroman", the folded form of
            // "mac-roman".
            if (const CodePageTable* page = page_of_folded(rest))
                return page;
        }
    return nullptr;
}

QStringList code_page_names() {
    QStringList names;
    for (const CodePageTable& page : code_page_tables())
        names << QLatin1String(page.name);
    return names;
}

// The table must hold a page called "cp852", since the pointer is dereferenced. The reference is
// to the table's own entry, so callers can recognise the page by its address.
const CodePageTable& default_rom_code_page() {
    static const CodePageTable* const cp852 = code_page_named(u"cp852");
    return *cp852;
}

FontCodes codes_from_charset(const QString& registry, const QString& encoding) {
    const QString r = folded(registry);
    // The registry alone decides here; the encoding is ignored for Unicode fonts.
    if (is_unicode_name(r))
        return {true, nullptr};
    // "ISO8859" "2", "KOI8" "R", "IBM" "CP437", "MICROSOFT" "CP1250",
    // "ISO646.1991" "IRV": the pair read as one name, else the encoding alone.
    if (const CodePageTable* page = code_page_for_label(QString(registry + u'-' + encoding)))
        return {false, page};
    // "MICROSOFT" "CP1250" joins to "microsoftcp1250", which no prefix above opens, so the
    // encoding is read alone. That is limited to these registries; another registry's encoding
    // must not pass for a page by chance.
    if (r == u"ibm" || r == u"microsoft" || r == u"windows" || r == u"apple")
        if (const CodePageTable* page = code_page_for_label(encoding))
            return {false, page};
    if (r == u"apple" && folded(encoding) == u"roman")
        return {false, code_page_named(u"mac-roman")};
    return {};
}

FontCodes codes_from_encoding_name(QStringView name) {
    if (is_unicode_name(folded(name)))
        return {true, nullptr};
    // An unrecognised name gives a null page, so the codes count as untold.
    return {false, code_page_for_label(name)};
}

char32_t code_to_unicode(const FontCodes& codes, std::uint32_t code) {
    // Code 0 comes out as 0 here as well, so callers take it for no character.
    if (codes.unicode)
        return code <= 0x10FFFF ? static_cast<char32_t>(code) : 0;
    if (codes.page)
        return code < 256 ? codes.page->chars[code] : 0;
    return code >= 32 && code < 127 ? static_cast<char32_t>(code) : 0;
}

} // namespace tvc
