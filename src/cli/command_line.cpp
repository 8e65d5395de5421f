/*
 * Turns the argument list into one Request: a text to print, a job for one of the four commands,
 * or a UsageError with a Hungarian message and the help command to try. parse_command_line reads
 * what stands before the command and hands the rest to parse_convert, parse_preview or
 * parse_one_font, which build parsers of their own. Those share parse_options for errors and help,
 * and source_options for how the input font is read. Helpers report trouble through an optional
 * error that the caller must test before it uses the other fields. output_in_folder, at the end,
 * gives convert its file names under --out-dir.
 */
#include "cli/command_line.h"

#include "cli/file_kinds.h"
#include "cli/help_texts.h"
#include "formats/loader/font_file.h"
#include "formats/loader/font_formats.h"
#include "formats/placement/code_pages.h"
#include "formats/tvc/font_source_text.h"
#include "model/palettes.h"
#include "scroller/scroll_text.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>

#include <optional>
#include <type_traits>

namespace tvc {

namespace {

// Registered both by the top-level parser and by parse_options, so the same switch gives the
// general help before a command and that command's help after it. The description is empty because
// the help comes from the help text functions, not from QCommandLineParser.
const QCommandLineOption HELP_OPTION({QStringLiteral("h"), QStringLiteral("help")}, QString());

// An empty command points to the general help; "convert" gives "(súgó: tvcfont convert --help)"
// after the message.
UsageError usage(const QString& message, const QString& command) {
    const QString help = command.isEmpty() ? QStringLiteral("tvcfont --help")
                                           : QStringLiteral("tvcfont %1 --help").arg(command);
    // The two-argument arg() fills both places in one pass. The message may quote user input, and
    // a "%2" inside it would be replaced if the calls were chained.
    return {QStringLiteral("%1 (súgó: %2)").arg(message, help)};
}

// QCommandLineParser words its errors in English; the three kinds it knows
// are told apart and said again in Hungarian.
QString parser_error(const QCommandLineParser& parser) {
    // Unknown options must be dealt with first: their error text does not begin with "Missing
    // value", so further down they would be reported as options that take no value.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        QStringList dashed;
        // Qt gives the names without dashes, so they are put back by length: x and foo are shown
        // as "-x, --foo".
        for (const QString& name : unknown)
            dashed << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        return QStringLiteral("Ismeretlen kapcsoló: %1").arg(dashed.join(QStringLiteral(", ")));
    }
    const QString error = parser.errorText();
    // Qt puts the option in single quotes inside its sentence. If no quoted part is found, the
    // whole sentence is shown in its place, so the message still says something.
    const QRegularExpressionMatch quoted =
        QRegularExpression(QStringLiteral("'([^']*)'")).match(error);
    const QString option = quoted.hasMatch() ? quoted.captured(1) : error;
    // This relies on Qt's untranslated wording. Whatever does not start this way is taken as a
    // value given to a plain switch.
    if (error.startsWith(QLatin1String("Missing value")))
        return QStringLiteral("Hiányzik a kapcsoló értéke: %1").arg(option);
    return QStringLiteral("Ez a kapcsoló nem kap értéket: %1").arg(option);
}

// Shared by two_files and by parse_convert, which may add a hint to the end, so the text carries
// no closing punctuation.
QString argument_count_error(int count) {
    return QStringLiteral("Két fájlnév kell, de %1 érkezett").arg(count);
}

// A number from 1 up in TVC_PALETTES order, or a palette's exact name.
std::optional<int> palette_index_from(const QString& value) {
    bool numeric = false;
    const int number = value.toInt(&numeric);
    // A value that reads as a whole number is settled here and never tried as a name: "1" gives
    // index 0, while "0" or a number past the table's size is refused.
    if (numeric) {
        if (number >= 1 && number <= static_cast<int>(TVC_PALETTES.size()))
            return number - 1;
        return std::nullopt;
    }
    // The comparison is exact, including case and accents.
    for (std::size_t i = 0; i < TVC_PALETTES.size(); ++i)
        if (value == palette_display_name(TVC_PALETTES[i]))
            return static_cast<int>(i);
    return std::nullopt;
}

const QCommandLineOption QUIET_OPTION({QStringLiteral("q"), QStringLiteral("quiet")}, QString());
// The third argument, the value's name, is what makes Qt expect a value after the option. Without
// it --from would be a plain switch, and the format after it would count as a file name.
const QCommandLineOption FROM_OPTION(QStringLiteral("from"), QString(), QStringLiteral("format"));
const QCommandLineOption CODEPAGE_OPTION(QStringLiteral("codepage"), QString(),
                                         QStringLiteral("name"));

// What every command does first: its own options parsed, then --help. The
// answer is set when there is nothing to run: the help, or a usage error.
std::optional<Request> parse_options(QCommandLineParser& parser, const QStringList& arguments,
                                     const QString& command, QString (*help_text)()) {
    // The caller has already added the command's own options; they must be in place before
    // parse(), which reports an option it does not know as an error.
    parser.addOption(HELP_OPTION);
    // parse() only returns false on an error, whereas process() would print Qt's own message and
    // end the program.
    if (!parser.parse(arguments))
        return usage(parser_error(parser), command);
    // Help is looked at only after a clean parse, so --help beside an unknown option still gives
    // the error. It does come before the file names are counted, so "convert --help" needs no
    // files.
    if (parser.isSet(HELP_OPTION))
        return TextRequest{help_text()};
    return std::nullopt;
}

// "A PF (pf) csak olvasható, nem írható formátum": a format that is read but
// never written, named as the user named it.
QString read_only_text(const FontFormat& format, const QString& named) {
    return QStringLiteral("A %1 (%2) csak olvasható, nem írható formátum").arg(format.title, named);
}

// The format an option names, if it names a row that can do what is asked.
struct NamedFormat {
    // Null with no error means that the option was not given, which the caller must tell from a
    // failure. A format and an error are never set together.
    const FontFormat* format = nullptr;
    std::optional<UsageError> error;
};

// Looks the option's value up in the format table and accepts the row only if it can go the way
// asked: written when for_output is set, read otherwise.
NamedFormat named_format(const QCommandLineParser& parser, const QCommandLineOption& option,
                         bool for_output, const QString& command) {
    if (!parser.isSet(option))
        return {};
    const QString name = parser.value(option);
    const FontFormat* format = format_named(name);
    if (format && (for_output ? format->writable() : format->readable()))
        return {format, std::nullopt};
    const QStringList names = for_output ? writable_format_names() : readable_format_names();
    // A known format that can only be read gets a message of its own, since calling it unknown
    // would mislead a user who has just read such a file.
    if (format && for_output && format->readable())
        return {nullptr,
                usage(QStringLiteral("%1; ezek közül kell egy: %2")
                          .arg(read_only_text(*format, name), names.join(QStringLiteral(", "))),
                      command)};
    // Both a name that is not in the table and a row that cannot be read when input is asked for
    // end here, with the list of names that would do.
    return {nullptr,
            usage(QStringLiteral("Ismeretlen %1 formátum: %2; ezek közül kell egy: %3")
                      .arg(for_output ? QStringLiteral("kimeneti") : QStringLiteral("bemeneti"),
                           name, names.join(QStringLiteral(", "))),
                  command)};
}

// --layout names a complete layout, while --offset, --first and --count describe a dump piece by
// piece. source_options refuses the two ways together, and either of them beside --from.
const QCommandLineOption LAYOUT_OPTION(QStringLiteral("layout"), QString(), QStringLiteral("name"));
const QCommandLineOption OFFSET_OPTION(QStringLiteral("offset"), QString(),
                                       QStringLiteral("bytes"));
const QCommandLineOption FIRST_OPTION(QStringLiteral("first"), QString(), QStringLiteral("code"));
const QCommandLineOption COUNT_OPTION(QStringLiteral("count"), QString(), QStringLiteral("n"));

// How a command reads its font: --from, or a machine's layout, and the
// code page --codepage gives.
struct SourceOptions {
    // When error is empty, format and layout are not both set; both may be empty, when the user
    // chose neither. The code page can go with either.
    const FontFormat* format = nullptr;
    std::optional<MachineLayout> layout;
    const CodePageTable* code_page = nullptr;
    std::optional<UsageError> error;
    // Joins the shared options to one path. With --out-dir this is called once for each input, so
    // the same options apply to the whole batch.
    FontSource source(const QString& path) const { return {path, format, layout, code_page}; }
};

// --codepage NAME: a page of the table, else the error listing them all.
std::optional<UsageError> take_code_page(const QCommandLineParser& parser, const QString& command,
                                         SourceOptions& options) {
    // No error is returned both when the option is absent and when the page is found;
    // options.code_page stays null only in the first case.
    if (!parser.isSet(CODEPAGE_OPTION))
        return std::nullopt;
    const QString name = parser.value(CODEPAGE_OPTION);
    options.code_page = code_page_named(name);
    if (options.code_page)
        return std::nullopt;
    return usage(QStringLiteral("Ismeretlen kódlap: %1; ezek közül kell egy: %2")
                     .arg(name, code_page_names().join(QStringLiteral(", "))),
                 command);
}

// An integer option's value within [low, high], else nothing.
std::optional<std::uint64_t> bounded_value(const QCommandLineParser& parser,
                                           const QCommandLineOption& option, std::uint64_t low,
                                           std::uint64_t high) {
    // Both limits are allowed values. The conversion fails on an empty value, on a minus sign and
    // on anything that is not a decimal whole number, so the range test sees only real numbers.
    bool ok = false;
    const qulonglong v = parser.value(option).toULongLong(&ok);
    if (!ok || v < low || v > high)
        return std::nullopt;
    return v;
}

// --layout NAME, or --offset, --first and --count for any other ROM dump
// (offset 0, first code 0 and the codes up to 255 where not given).
SourceOptions source_options(const QCommandLineParser& parser, const QString& command) {
    // The first problem found is the one reported, in the order --from, --codepage, then the
    // layout options and their conflicts.
    SourceOptions options;
    const NamedFormat from = named_format(parser, FROM_OPTION, false, command);
    options.format = from.format;
    options.error = from.error;
    if (!options.error)
        options.error = take_code_page(parser, command, options);
    const bool raw_dump =
        parser.isSet(OFFSET_OPTION) || parser.isSet(FIRST_OPTION) || parser.isSet(COUNT_OPTION);
    // With neither --layout nor a dump option the layout stays empty, and the format may be null
    // too if --from was not given.
    if (options.error || (!parser.isSet(LAYOUT_OPTION) && !raw_dump))
        return options;
    // --from and a layout are two answers to the same question of how to read the bytes, so the
    // pair is refused, not ranked.
    if (parser.isSet(FROM_OPTION)) {
        options.error = usage(QStringLiteral("A --from mellé nem adható meg más gép "
                                             "karakterkészlete (--layout, --offset, --first, "
                                             "--count)"),
                              command);
        return options;
    }
    // The name is looked up before the conflict is tested, so a mistyped layout beside --offset is
    // reported as an unknown layout.
    if (parser.isSet(LAYOUT_OPTION)) {
        const QString name = parser.value(LAYOUT_OPTION);
        const MachineLayout* layout = machine_layout_named(name);
        if (!layout)
            options.error = usage(QStringLiteral("Ismeretlen karakterkészlet-elrendezés: %1; ezek "
                                                 "közül kell egy: %2")
                                      .arg(name, machine_layout_names().join(QStringLiteral(", "))),
                                  command);
        else if (raw_dump)
            options.error = usage(QStringLiteral("A --layout mellé nem adható meg --offset, "
                                                 "--first vagy --count"),
                                  command);
        else
            options.layout = *layout;
        return options;
    }
    // Codes are one byte, 0 to 255. The checks below keep first + count within 256.
    constexpr std::uint64_t CODES = 256;
    std::uint64_t offset = 0, first = 0;
    if (parser.isSet(OFFSET_OPTION)) {
        // The upper limit of 2^62 also fits a signed 64-bit number. A larger value gets the same
        // message as a negative one.
        const auto v = bounded_value(parser, OFFSET_OPTION, 0, std::uint64_t{1} << 62);
        if (!v) {
            options.error =
                usage(QStringLiteral("Az --offset nemnegatív egész szám legyen (bájt): %1")
                          .arg(parser.value(OFFSET_OPTION)),
                      command);
            return options;
        }
        offset = *v;
    }
    if (parser.isSet(FIRST_OPTION)) {
        // Stopping at 255 leaves room for at least one code, so the range for --count below is
        // never empty.
        const auto v = bounded_value(parser, FIRST_OPTION, 0, CODES - 1);
        if (!v) {
            options.error = usage(QStringLiteral("A --first 0 és 255 közötti kód legyen: %1")
                                      .arg(parser.value(FIRST_OPTION)),
                                  command);
            return options;
        }
        first = *v;
    }
    // --first must be settled before this, because it sets both the default and the limit: --first
    // 32 gives a count of 224, and --count may then be 1 to 224.
    std::uint64_t count = CODES - first;
    if (parser.isSet(COUNT_OPTION)) {
        const auto v = bounded_value(parser, COUNT_OPTION, 1, CODES - first);
        if (!v) {
            options.error = usage(QStringLiteral("A --count 1 és %1 közötti szám legyen: %2")
                                      .arg(CODES - first)
                                      .arg(parser.value(COUNT_OPTION)),
                                  command);
            return options;
        }
        count = *v;
    }
    // The narrowing casts lose nothing, as first is at most 255 and count at most 256. The code
    // page is null when --codepage was not given.
    options.layout = raw_dump_layout(offset, static_cast<std::uint32_t>(first),
                                     static_cast<std::uint32_t>(count), options.code_page);
    return options;
}

// The two file names of a command that reads one font and writes one file.
std::optional<UsageError> two_files(const QStringList& files, const QString& command) {
    if (files.size() != 2)
        return usage(argument_count_error(files.size()), command);
    return std::nullopt;
}

// Two forms end in the same request: --out-dir with any number of inputs and computed output
// names, or exactly one input and one output. The options are checked before the file names are
// counted.
Request parse_convert(const QStringList& arguments) {
    const QCommandLineOption to_option(QStringLiteral("to"), QString(), QStringLiteral("format"));
    const QCommandLineOption dir_option(QStringLiteral("out-dir"), QString(),
                                        QStringLiteral("dir"));
    const QCommandLineOption compose_option(QStringLiteral("compose"), QString());
    const QCommandLineOption name_option(QStringLiteral("name"), QString(),
                                         QStringLiteral("ident"));
    QCommandLineParser parser;
    parser.addOptions({QUIET_OPTION, FROM_OPTION, CODEPAGE_OPTION, to_option, dir_option,
                       compose_option, name_option, LAYOUT_OPTION, OFFSET_OPTION, FIRST_OPTION,
                       COUNT_OPTION});
    const QString command = QStringLiteral("convert");
    if (auto answer = parse_options(parser, arguments, command, convert_help_text))
        return *answer;
    const SourceOptions from = source_options(parser, command);
    if (from.error)
        return *from.error;
    const NamedFormat to = named_format(parser, to_option, true, command);
    if (to.error)
        return *to.error;

    ConvertRequest request;
    request.quiet = parser.isSet(QUIET_OPTION);
    request.compose = parser.isSet(compose_option);
    if (parser.isSet(name_option)) {
        request.identifier = parser.value(name_option);
        // Checked while parsing, so a name that could not stand in C or assembler source never
        // gets into a request.
        if (!is_source_identifier(request.identifier))
            return usage(QStringLiteral("A --name értéke nem használható C- és "
                                        "assembler-névként: %1 (betűk, számjegyek és _, nem "
                                        "kezdődhet számjeggyel, nem lehet kulcsszó)")
                             .arg(request.identifier),
                         command);
    }
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(dir_option)) {
        const QString folder = parser.value(dir_option);
        if (files.isEmpty())
            return usage(QStringLiteral("Legalább egy bemeneti fájl kell"), command);
        // The output names are built from the format's extension, so here the format cannot be
        // worked out from a file name as it is in the two-file form.
        if (!to.format)
            return usage(QStringLiteral("Az --out-dir mellé --to is kell: a kimenet formátuma"),
                         command);
        request.format = to.format;
        request.out_dir = folder;
        QStringList outputs;
        for (const QString& input : files) {
            // Standard input has no file name to build an output name from.
            if (input == STANDARD_STREAM)
                return usage(QStringLiteral("Az --out-dir mellett a szabványos bemenet (-) nem "
                                            "lehet bemenet"),
                             command);
            const QString output = output_in_folder(folder, input, *to.format);
            // Inputs that differ only in extension collide: f.pf and f.64c both become f with the
            // writer's extension, and the second would overwrite the first. The whole command is
            // refused, as nothing is returned until the loop has passed every input.
            if (outputs.contains(output))
                return usage(QStringLiteral("Két bemenet ugyanabba a fájlba írna: %1").arg(output),
                             command);
            outputs << output;
            request.conversions.push_back({from.source(input), output});
        }
        return request;
    }
    if (files.size() != 2) {
        QString message = argument_count_error(files.size());
        // The hint is added only for too many names; with none or one, --out-dir is not what the
        // user lacks.
        if (files.size() > 2)
            message += QStringLiteral("; több bemenethez --out-dir kell");
        return usage(message, command);
    }
    request.conversions.push_back({from.source(files[0]), files[1]});
    request.format = to.format;
    // Standard output has no extension to tell the format by. This must come before the lookup by
    // name below, which would give a less helpful message.
    if (!request.format && files[1] == STANDARD_STREAM)
        return usage(QStringLiteral("A szabványos kimenethez (-) --to is kell: a kimenet "
                                    "formátuma"),
                     command);
    // An explicit --to wins, whatever the output's extension says.
    if (!request.format)
        request.format = output_format_for(files[1]);
    // The output name is looked up among the input formats on purpose: it tells an extension that
    // is known but only readable from one that is not known at all, and each gets its own message.
    const FontFormat* input_row = format_for_input(files[1]);
    if (!request.format && input_row && input_row->readable() && !input_row->writable())
        return usage(QStringLiteral("%1; kimenetnek %2 kell")
                         .arg(read_only_text(*input_row, files[1]), writable_extensions_text()),
                     command);
    if (!request.format)
        return usage(QStringLiteral("Ismeretlen kimeneti formátum: %1; %2 kell")
                         .arg(files[1], writable_extensions_text()),
                     command);
    return request;
}

// info and check: one font, nothing written.
template <typename Result>
Request parse_one_font(const QStringList& arguments, const QString& command,
                       QString (*help_text)()) {
    // Result is the request type to fill, InfoRequest or CheckRequest; the parsing is the same for
    // both.
    QCommandLineParser parser;
    parser.addOptions({QUIET_OPTION, FROM_OPTION, CODEPAGE_OPTION, LAYOUT_OPTION, OFFSET_OPTION,
                       FIRST_OPTION, COUNT_OPTION});
    if (auto answer = parse_options(parser, arguments, command, help_text))
        return *answer;
    const SourceOptions from = source_options(parser, command);
    if (from.error)
        return *from.error;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return usage(QStringLiteral("Egy fájlnév kell, de %1 érkezett").arg(files.size()), command);
    Result result;
    result.font = from.source(files[0]);
    // For InfoRequest this branch is dropped at compile time, so that type needs no quiet member;
    // info accepts --quiet but stores nothing for it.
    if constexpr (std::is_same_v<Result, CheckRequest>)
        result.quiet = parser.isSet(QUIET_OPTION);
    return result;
}

Request parse_preview(const QStringList& arguments) {
    const QCommandLineOption text_option(QStringLiteral("text"), QString(), QStringLiteral("text"));
    const QCommandLineOption palette_option(QStringLiteral("palette"), QString(),
                                            QStringLiteral("n"));
    const QCommandLineOption scroll_option(QStringLiteral("scroll-x"), QString(),
                                           QStringLiteral("x"));
    const QCommandLineOption scale_option(QStringLiteral("scale"), QString(), QStringLiteral("s"));
    QCommandLineParser parser;
    parser.addOptions({QUIET_OPTION, FROM_OPTION, CODEPAGE_OPTION, text_option, palette_option,
                       scroll_option, scale_option, LAYOUT_OPTION, OFFSET_OPTION, FIRST_OPTION,
                       COUNT_OPTION});
    const QString command = QStringLiteral("preview");
    if (auto answer = parse_options(parser, arguments, command, preview_help_text))
        return *answer;
    const QStringList files = parser.positionalArguments();
    // The file names are counted before the source options are read, so with both wrong the count
    // is reported, unlike in the other commands.
    if (auto error = two_files(files, command))
        return *error;
    const SourceOptions from = source_options(parser, command);
    if (from.error)
        return *from.error;

    PreviewRequest request;
    request.font = from.source(files[0]);
    request.output = files[1];
    request.quiet = parser.isSet(QUIET_OPTION);
    // Standard output is let through without an extension, because a preview has only the one
    // output format.
    if (request.output != STANDARD_STREAM && !is_png_path(request.output))
        return usage(QStringLiteral("Az előnézet csak .png fájlba írható: %1").arg(request.output),
                     command);
    // isSet, not a test for an empty value, decides here: --text "" asks for an empty text and
    // does not bring back the default.
    request.text = parser.isSet(text_option) ? parser.value(text_option) : default_scroll_text();
    if (parser.isSet(palette_option)) {
        const std::optional<int> index = palette_index_from(parser.value(palette_option));
        if (!index)
            return usage(
                QStringLiteral("Nincs ilyen paletta: %1; 1–5 vagy egy paletta pontos neve kell")
                    .arg(parser.value(palette_option)),
                command);
        // Without --palette the request keeps the index it was constructed with. A value stored
        // here is already counted from 0 and within the table.
        request.palette_index = *index;
    }
    if (parser.isSet(scroll_option)) {
        bool ok = false;
        request.scroll_x = parser.value(scroll_option).toLongLong(&ok);
        // The ok flag is needed because a failed conversion gives 0, which is a valid position;
        // "abc" would otherwise pass as the start of the text.
        if (!ok || request.scroll_x < 0)
            return usage(QStringLiteral("A görgetési pozíció nemnegatív egész szám legyen: %1")
                             .arg(parser.value(scroll_option)),
                         command);
    }
    if (parser.isSet(scale_option)) {
        bool ok = false;
        request.scale = parser.value(scale_option).toInt(&ok);
        // The same limit is used in the test and in the message, so a change to MAX_PREVIEW_SCALE
        // keeps the two in step.
        if (!ok || request.scale < 1 || request.scale > MAX_PREVIEW_SCALE)
            return usage(QStringLiteral("A nagyítás 1 és %1 közötti egész szám legyen: %2")
                             .arg(MAX_PREVIEW_SCALE)
                             .arg(parser.value(scale_option)),
                         command);
    }
    return request;
}

} // namespace

Request parse_command_line(const QStringList& arguments) {
    // Only --help and --version stand before the command; everything after
    // the command's name belongs to the command's own parser.
    QCommandLineParser parser;
    // From the first name on, everything is kept as plain arguments. Without this mode, "convert
    // --to ..." would fail here, since this parser does not know --to.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption version_option(QStringLiteral("version"), QString());
    parser.addOptions({HELP_OPTION, version_option});
    if (!parser.parse(arguments))
        return usage(parser_error(parser), QString());
    // With both switches given, --help wins over --version.
    if (parser.isSet(HELP_OPTION))
        return TextRequest{general_help_text()};
    if (parser.isSet(version_option))
        return TextRequest{version_text()};

    const QStringList rest = parser.positionalArguments();
    if (rest.isEmpty())
        return usage(QStringLiteral("Hiányzik a parancs: convert, preview, info vagy check"),
                     QString());
    // QCommandLineParser skips the first item as the program's name, so the command is replaced by
    // that name: tvcfont, convert, a, b becomes tvcfont, a, b. Passing rest alone would work only
    // because the command itself is skipped, so this keeps the real program name in front.
    const QStringList command_arguments = QStringList{arguments.value(0)} + rest.mid(1);
    if (rest[0] == QLatin1String("convert"))
        return parse_convert(command_arguments);
    if (rest[0] == QLatin1String("preview"))
        return parse_preview(command_arguments);
    // The command's name is passed on as well, so that errors can point to "tvcfont info --help".
    if (rest[0] == QLatin1String("info"))
        return parse_one_font<InfoRequest>(command_arguments, rest[0], info_help_text);
    if (rest[0] == QLatin1String("check"))
        return parse_one_font<CheckRequest>(command_arguments, rest[0], check_help_text);
    return usage(QStringLiteral("Ismeretlen parancs: %1").arg(rest[0]), QString());
}

} // namespace tvc

namespace tvc {

QString output_in_folder(const QString& folder, const QString& input, const FontFormat& writer) {
    QString name = base_name(input);
    QString matched;
    // Called only for the extension it reports through its second argument; the row it returns is
    // not needed.
    format_for_input(name, &matched);
    // An extension that no input format claims is still taken off, by the general rule for
    // extensions. If that finds none either, chop(0) leaves the name whole.
    if (matched.isEmpty())
        matched = font_file_extension(name);
    name.chop(matched.size());
    // An empty folder gets no slash, which would turn a relative name into one at the root; a
    // folder that already ends in a slash gets no second one. So "out" and "out/" both give
    // "out/f" and the extension for f.pf.
    const QString separator =
        folder.endsWith(QLatin1Char('/')) || folder.isEmpty() ? QString() : QStringLiteral("/");
    // The first extension in the writer's list is the one used. value(0) gives an empty string for
    // an empty list, where indexing would be out of range.
    return folder + separator + name + writer.write_extensions.value(0);
}

} // namespace tvc
