/*
 * Holds the editing commands as one constant table and derives from each row the texts that show
 * it. A row pairs its label and optional shortcut letter with a captureless lambda that runs one
 * model operation and returns its FontChange. The menu text and the tool tip both take their key
 * text from shortcut_text, so the two agree. A lookup by letter leads from a key press back to the
 * row; running the operation is left to the caller.
 */
#include "ui/edit_commands.h"

#include <QKeySequence>

#include <array>

namespace tvc {

namespace {

// clang-format off
const auto EDIT_COMMANDS = std::to_array<EditCommand>({
    {"Visszavonás (Undo)", false, Qt::Key_Z, "btn_undo",
     [](FontModel& m) { return m.undo_edit(); }},
    {"Újra (Redo)", false, Qt::Key_Y, "btn_redo",
     [](FontModel& m) { return m.redo_edit(); }},
    {"Karakter Másolása", false, Qt::Key_C, "btn_copy",
     [](FontModel& m) { return m.copy_glyph(); }},
    {"Karakter Beillesztése", false, Qt::Key_V, "btn_paste",
     [](FontModel& m) { return m.paste_glyph(); }},
    {"Alapbetű Átmásolása a Kijelölt Helyre", false, 0, "btn_base_letter",
     [](FontModel& m) { return m.copy_base_letter_to_current_glyph(); }},
    {"Ékezet Összerakása a Kijelölt Helyre", false, 0, nullptr,
     [](FontModel& m) { return m.compose_current_accent(); }},
    {"Hiányzó Ékezetes Betűk Összerakása", false, 0, nullptr,
     [](FontModel& m) { return m.compose_missing_accents(); }},
    {"Kijelölt Karakter Középre Igazítása", true, 0, "btn_center",
     [](FontModel& m) { return m.center_current_glyph(); }},
    {"Kijelölt Karakter Alulra Igazítása", false, 0, "btn_align_bottom",
     [](FontModel& m) { return m.align_current_glyph_to_bottom(); }},
    {"Összes Kisbetű Alulra Igazítása (a-z, á-ű)", false, 0, "btn_align_lower",
     [](FontModel& m) { return m.align_all_lowercase_to_bottom(); }},
    {"Összes Nagybetű Alulra Igazítása (A-Z, Á-Ű)", false, 0, "btn_align_upper",
     [](FontModel& m) { return m.align_all_uppercase_to_bottom(); }},
    {"MINDEN Karakter Alulra Igazítása (0..127)", false, 0, "btn_align_all",
     [](FontModel& m) { return m.align_all_chars_to_bottom(); }},
    {"Karakter Törlése", true, 0, "btn_clear",
     [](FontModel& m) { return m.clear_glyph(); }},
    {"Karakter Invertálása", false, 0, "btn_invert",
     [](FontModel& m) { return m.invert_glyph(); }},
    {"Tükrözés Vízszintesen", true, 0, "btn_mirror_h",
     [](FontModel& m) { return m.mirror_horizontal(); }},
    {"Tükrözés Függőlegesen", false, 0, "btn_mirror_v",
     [](FontModel& m) { return m.mirror_vertical(); }},
    {"Eltolás Felfelé", true, 0, "btn_up", [](FontModel& m) { return m.shift_glyph(0, -1); }},
    {"Eltolás Lefelé", false, 0, "btn_down", [](FontModel& m) { return m.shift_glyph(0, 1); }},
    {"Eltolás Balra", false, 0, "btn_left", [](FontModel& m) { return m.shift_glyph(-1, 0); }},
    {"Eltolás Jobbra", false, 0, "btn_right", [](FontModel& m) { return m.shift_glyph(1, 0); }},
});
// clang-format on

} // namespace

// The span views the static table without copying it, so pointers to its rows stay valid while the
// program runs.
std::span<const EditCommand> edit_commands() {
    return EDIT_COMMANDS;
}

QString shortcut_text(const EditCommand& command) {
    if (command.shortcut_key == 0)
        return {};
    // PortableText gives the same spelling on every platform: Qt::Key_Z becomes "Ctrl+Z".
    return QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(command.shortcut_key)))
        .toString(QKeySequence::PortableText);
}

QString menu_entry_text(const EditCommand& command) {
    QString text = QString::fromUtf8(command.menu_label);
    // The tab is added only along with a shortcut, so other entries are the bare label.
    if (command.shortcut_key != 0)
        text += QLatin1Char('\t') + shortcut_text(command);
    return text;
}

QString button_tool_tip(const EditCommand& command) {
    const QString name = QString::fromUtf8(command.menu_label);
    const QString keys = shortcut_text(command);
    // The two-argument arg() fills both places in one pass, so a percent sign in the name could
    // not be taken for a placeholder.
    return keys.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, keys);
}

// Sees the letter alone, without modifiers: a caller that must tell Ctrl+Shift+Z from Ctrl+Z has
// to do so itself.
const EditCommand* command_for_shortcut(int key) {
    // Zero marks a row without a shortcut; unless such rows are skipped, key 0 would match the
    // first of them.
    for (const EditCommand& command : EDIT_COMMANDS)
        if (command.shortcut_key != 0 && command.shortcut_key == key)
            return &command;
    return nullptr;
}

} // namespace tvc
