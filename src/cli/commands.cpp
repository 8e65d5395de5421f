#include "cli/commands.h"

#include "cli/font_input.h"
#include "cli/font_output.h"
#include "cli/picture_ops.h"
#include "formats/loader/font_file.h"
#include "formats/loader/font_formats.h"
#include "model/accent_composer.h"
#include "model/font_checks.h"
#include "model/slot_tables.h"

#include <QDir>

namespace tvc {

namespace {

// Warnings go to stderr, each naming the input, unless quiet; so do the
// stand-ins, where the command does not list them itself.
void tell_warnings(Outcome& outcome, const FontInput& input, const QString& path, bool quiet,
                   bool stand_ins = true) {
    if (quiet)
        return;
    QStringList lines = input.warnings;
    if (stand_ins && !input.stand_ins.isEmpty())
        lines << QStringLiteral("%1 karakter rokonával helyettesítve: %2")
                     .arg(input.stand_ins.size())
                     .arg(input.stand_ins.join(QStringLiteral(", ")));
    for (const QString& line : lines)
        outcome.err << QStringLiteral("Figyelmeztetés: %1: %2").arg(path, line);
}

// One font read and one file written, with what each step reported. A
// failure prints its one line; nothing is written after a failed read.
template <typename Write>
void read_then_write(Outcome& outcome, const FontSource& source, bool quiet, Write write) {
    const FontInput input = read_font_input(source);
    if (!input.font) {
        outcome.status = EXIT_FILE_ERROR;
        outcome.err << input.message;
        return;
    }
    tell_warnings(outcome, input, source.path, quiet);
    const Written output = write(*input.font);
    if (!output.ok) {
        outcome.status = EXIT_FILE_ERROR;
        outcome.err << output.message;
        return;
    }
    outcome.data += output.to_stdout;
    if (quiet)
        return;
    if (output.on_stdout) {
        // Told only once the bytes have reached the standard output.
        outcome.err << input.message;
        outcome.data_written << output.message;
    } else {
        outcome.out << input.message << output.message;
    }
}

// The TVC characters a font lacks: those its reader did not find, or for
// the formats without character names, the blank slots but space and DEL.
// Another machine's set is placed by character, as the foreign fonts are.
QStringList lacking_characters(const FontInput& input) {
    if (input.format && (input.format->reading == FontReading::Foreign ||
                         input.format->name == QLatin1String("machine")))
        return input.missing;
    QStringList blank;
    for (int slot = 0; slot < GLYPH_COUNT; ++slot)
        if (slot != SLOT_SPACE && slot != SLOT_DEL && is_blank(glyph_at(*input.font, slot)))
            blank << SLOT_NAMES[slot];
    return blank;
}

// What --compose did, for the line before the save's.
QString composed_letters_line(const std::vector<int>& composed) {
    if (composed.empty())
        return QStringLiteral("Nem kellett ékezetes betűt összerakni.");
    QStringList letters;
    for (int slot : composed)
        letters << SLOT_NAMES[slot];
    return QStringLiteral("%1 ékezetes betű összerakva: %2")
        .arg(composed.size())
        .arg(letters.join(QLatin1Char(' ')));
}

QString glyphs_line(const FontInput& input) {
    const QString count = input.glyph_count > 0 ? QString::number(input.glyph_count)
                                                : QStringLiteral("ismeretlen számú");
    const QString size =
        input.glyph_width > 0 && input.glyph_height > 0
            ? QStringLiteral("%1x%2 képpontos").arg(input.glyph_width).arg(input.glyph_height)
            : QStringLiteral("ismeretlen méretű");
    return QStringLiteral("Karakterek: %1 %2 karakter").arg(count, size);
}

// "Kódlap: cp437 (a jelek alakjából: …)", for a font whose codes were read
// by a code page; nothing for the others.
std::optional<QString> code_page_line(const CodePageChoice& choice) {
    if (choice.origin == CodePageOrigin::None)
        return std::nullopt;
    QString how = code_page_origin_text(choice.origin);
    if (!choice.reasons.isEmpty())
        how += QStringLiteral(": ") + choice.reasons.join(QStringLiteral("; "));
    return QStringLiteral("Kódlap: %1 (%2)").arg(choice.name, how);
}

} // namespace

Outcome run_convert(const ConvertRequest& request) {
    Outcome outcome;
    // A folder of outputs is made when it is missing, as build scripts expect.
    if (!request.out_dir.isEmpty())
        QDir().mkpath(request.out_dir);
    for (const Conversion& conversion : request.conversions)
        read_then_write(outcome, conversion.input, request.quiet, [&](const FontData& font) {
            if (!request.compose)
                return write_font_output(conversion.output, *request.format, font,
                                         request.identifier);
            const ComposedFont composed = composed_blank_letters(font);
            Written written = write_font_output(conversion.output, *request.format, composed.font,
                                                request.identifier);
            if (written.ok)
                written.message =
                    composed_letters_line(composed.composed) + QLatin1Char('\n') + written.message;
            return written;
        });
    return outcome;
}

Outcome run_preview(const PreviewRequest& request) {
    Outcome outcome;
    read_then_write(outcome, request.font, request.quiet, [&](const FontData& font) {
        const PreviewPicture preview{request.text, request.scroll_x, request.palette_index,
                                     request.scale};
        return write_preview_output(request.output, preview, font);
    });
    return outcome;
}

namespace {

// A command that only reads: the load's error line and exit code 1.
Outcome read_failure(const FontInput& input) {
    Outcome outcome;
    outcome.status = EXIT_FILE_ERROR;
    outcome.err << input.message;
    return outcome;
}

} // namespace

Outcome run_info(const InfoRequest& request) {
    Outcome outcome;
    const FontInput input = read_font_input(request.font);
    if (!input.font)
        return read_failure(input);
    tell_warnings(outcome, input, request.font.path, false, false);
    const QStringList lacking = lacking_characters(input);
    outcome.out << QStringLiteral("Fájl: %1").arg(printable_name(request.font.path));
    outcome.out << QStringLiteral("Formátum: %1 (%2)")
                       .arg(input.format_label.isEmpty() ? input.format->title : input.format_label,
                            input.format->description);
    outcome.out << glyphs_line(input);
    if (const auto line = code_page_line(input.code_page))
        outcome.out << *line;
    outcome.out
        << QStringLiteral("TVC karakterek: %1 van meg a 128-ból").arg(GLYPH_COUNT - lacking.size());
    outcome.out << (lacking.isEmpty() ? QStringLiteral("Egy karakter sem hiányzik")
                                      : missing_characters_text(lacking));
    if (!input.stand_ins.isEmpty())
        outcome.out << QStringLiteral("Helyettesítve: ") +
                           input.stand_ins.join(QStringLiteral(", "));
    return outcome;
}

Outcome run_check(const CheckRequest& request) {
    Outcome outcome;
    const FontInput input = read_font_input(request.font);
    if (!input.font)
        return read_failure(input);
    tell_warnings(outcome, input, request.font.path, request.quiet);
    const std::vector<FontCheckFailure> failures = check_font(*input.font);
    for (const FontCheckFailure& failure : failures)
        outcome.out << font_check_line(failure);
    if (!failures.empty())
        outcome.status = EXIT_FILE_ERROR;
    const QString shown = printable_name(request.font.path);
    if (!request.quiet)
        outcome.out << (failures.empty()
                            ? QStringLiteral("%1: minden ellenőrzés rendben").arg(shown)
                            : QStringLiteral("%1: %2 hiba").arg(shown).arg(failures.size()));
    return outcome;
}

Outcome run_tvcfont(const QStringList& arguments) {
    const Request request = parse_command_line(arguments);
    if (const auto* text = std::get_if<TextRequest>(&request))
        return {EXIT_OK, {text->text}, {}, {}, {}};
    if (const auto* error = std::get_if<UsageError>(&request))
        return {EXIT_USAGE_ERROR, {}, {error->message}, {}, {}};
    if (const auto* convert = std::get_if<ConvertRequest>(&request))
        return run_convert(*convert);
    if (const auto* info = std::get_if<InfoRequest>(&request))
        return run_info(*info);
    if (const auto* check = std::get_if<CheckRequest>(&request))
        return run_check(*check);
    return run_preview(std::get<PreviewRequest>(request));
}

} // namespace tvc
