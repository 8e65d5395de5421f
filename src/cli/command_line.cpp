#include "cli/command_line.h"

#include "cli/help_texts.h"
#include "model/palettes.h"
#include "scroller/scroller_frame.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>

#include <optional>

namespace tvc {

namespace {

const QCommandLineOption HELP_OPTION({QStringLiteral("h"), QStringLiteral("help")}, QString());

UsageError usage(const QString& message, const QString& command) {
    const QString help = command.isEmpty() ? QStringLiteral("tvcfont --help")
                                           : QStringLiteral("tvcfont %1 --help").arg(command);
    return {QStringLiteral("%1 (súgó: %2)").arg(message, help)};
}

// QCommandLineParser words its errors in English; the three kinds it knows
// are told apart and said again in Hungarian.
QString parser_error(const QCommandLineParser& parser) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        QStringList dashed;
        for (const QString& name : unknown)
            dashed << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        return QStringLiteral("Ismeretlen kapcsoló: %1").arg(dashed.join(QStringLiteral(", ")));
    }
    const QString error = parser.errorText();
    const QRegularExpressionMatch quoted =
        QRegularExpression(QStringLiteral("'([^']*)'")).match(error);
    const QString option = quoted.hasMatch() ? quoted.captured(1) : error;
    if (error.startsWith(QLatin1String("Missing value")))
        return QStringLiteral("Hiányzik a kapcsoló értéke: %1").arg(option);
    return QStringLiteral("Ez a kapcsoló nem kap értéket: %1").arg(option);
}

QString argument_count_error(int count) {
    return QStringLiteral("Két fájlnév kell, de %1 érkezett").arg(count);
}

// A number from 1 up in TVC_PALETTES order, or a palette's exact name.
std::optional<int> palette_index_from(const QString& value) {
    bool numeric = false;
    const int number = value.toInt(&numeric);
    if (numeric) {
        if (number >= 1 && number <= static_cast<int>(TVC_PALETTES.size()))
            return number - 1;
        return std::nullopt;
    }
    for (std::size_t i = 0; i < TVC_PALETTES.size(); ++i)
        if (value == palette_display_name(TVC_PALETTES[i]))
            return static_cast<int>(i);
    return std::nullopt;
}

// What every command does first: its own options parsed, then --help, then
// its two file names. `answer` is set when there is nothing to run: the
// command's help, or a usage error.
struct CommandFiles {
    std::optional<Request> answer;
    QString input;
    QString output;
};

CommandFiles parse_files(QCommandLineParser& parser, const QStringList& arguments,
                         const QString& command, QString (*help_text)()) {
    if (!parser.parse(arguments))
        return {usage(parser_error(parser), command), {}, {}};
    if (parser.isSet(HELP_OPTION))
        return {TextRequest{help_text()}, {}, {}};
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2)
        return {usage(argument_count_error(files.size()), command), {}, {}};
    return {std::nullopt, files[0], files[1]};
}

Request parse_convert(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOption(HELP_OPTION);
    const QString command = QStringLiteral("convert");
    const CommandFiles files = parse_files(parser, arguments, command, convert_help_text);
    if (files.answer)
        return *files.answer;
    const std::optional<OutputFormat> format = output_format_for(files.output);
    if (!format)
        return usage(
            QStringLiteral("Ismeretlen kimeneti formátum: %1; .fnt, .bin, .png, .c, .h vagy "
                           ".asm kell")
                .arg(files.output),
            command);
    return ConvertRequest{files.input, files.output, *format};
}

Request parse_preview(const QStringList& arguments) {
    const QCommandLineOption text_option(QStringLiteral("text"), QString(), QStringLiteral("text"));
    const QCommandLineOption palette_option(QStringLiteral("palette"), QString(),
                                            QStringLiteral("n"));
    const QCommandLineOption scroll_option(QStringLiteral("scroll-x"), QString(),
                                           QStringLiteral("x"));
    const QCommandLineOption scale_option(QStringLiteral("scale"), QString(), QStringLiteral("s"));
    QCommandLineParser parser;
    parser.addOptions({HELP_OPTION, text_option, palette_option, scroll_option, scale_option});
    const QString command = QStringLiteral("preview");
    const CommandFiles files = parse_files(parser, arguments, command, preview_help_text);
    if (files.answer)
        return *files.answer;

    PreviewRequest request;
    request.font = files.input;
    request.output = files.output;
    if (!is_png_path(request.output))
        return usage(QStringLiteral("Az előnézet csak .png fájlba írható: %1").arg(request.output),
                     command);
    request.text = parser.isSet(text_option) ? parser.value(text_option) : default_scroll_text();
    if (parser.isSet(palette_option)) {
        const std::optional<int> index = palette_index_from(parser.value(palette_option));
        if (!index)
            return usage(
                QStringLiteral("Nincs ilyen paletta: %1; 1–5 vagy egy paletta pontos neve kell")
                    .arg(parser.value(palette_option)),
                command);
        request.palette_index = *index;
    }
    if (parser.isSet(scroll_option)) {
        bool ok = false;
        request.scroll_x = parser.value(scroll_option).toLongLong(&ok);
        if (!ok || request.scroll_x < 0)
            return usage(QStringLiteral("A görgetési pozíció nemnegatív egész szám legyen: %1")
                             .arg(parser.value(scroll_option)),
                         command);
    }
    if (parser.isSet(scale_option)) {
        bool ok = false;
        request.scale = parser.value(scale_option).toInt(&ok);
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
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption version_option(QStringLiteral("version"), QString());
    parser.addOptions({HELP_OPTION, version_option});
    if (!parser.parse(arguments))
        return usage(parser_error(parser), QString());
    if (parser.isSet(HELP_OPTION))
        return TextRequest{general_help_text()};
    if (parser.isSet(version_option))
        return TextRequest{version_text()};

    const QStringList rest = parser.positionalArguments();
    if (rest.isEmpty())
        return usage(QStringLiteral("Hiányzik a parancs: convert vagy preview"), QString());
    const QStringList command_arguments = QStringList{arguments.value(0)} + rest.mid(1);
    if (rest[0] == QLatin1String("convert"))
        return parse_convert(command_arguments);
    if (rest[0] == QLatin1String("preview"))
        return parse_preview(command_arguments);
    return usage(QStringLiteral("Ismeretlen parancs: %1").arg(rest[0]), QString());
}

} // namespace tvc
