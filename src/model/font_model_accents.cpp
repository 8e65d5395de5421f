// The editor's two accent commands: the composer's letters written into the
// font with their undo entry and the message that names what was composed.

#include "accent_composer.h"
#include "font_model.h"
#include "slot_tables.h"

#include <QStringList>

namespace tvc {

namespace {

// The Hungarian name of the mark, as the status message shows it after the plus sign.
QString mark_name(AccentMark mark) {
    switch (mark) {
    case AccentMark::Acute:
        return QStringLiteral("vessző");
    case AccentMark::Diaeresis:
        return QStringLiteral("két pont");
    case AccentMark::DoubleAcute:
        return QStringLiteral("két vessző");
    }
    // Reached only by a value outside the three enumerators; the name is then empty.
    return {};
}

} // namespace

// Works on a drawn letter as well as a blank one: the old glyph is overwritten, and its undo entry
// keeps it.
FontChange FontModel::compose_current_accent() {
    const int s = selected_char_idx_;
    const std::optional<AccentedLetter> letter = accented_letter(s);
    if (!letter)
        return FontChange::message(
            QStringLiteral("Ez a karakter nem ékezetes betű, nincs mit összerakni."));
    const std::optional<Glyph> composed = composed_letter(font_data_, s);
    // The slot is known to be an accented one by now, so an empty result means a blank base
    // letter.
    if (!composed)
        return FontChange::message(
            QStringLiteral("Az alapbetű '%1' (Slot %2) üres, az ékezetes betű nem rakható össze.")
                .arg(SLOT_NAMES[letter->base_slot], QString::number(letter->base_slot)));
    // Asked only for the wording, and before the glyph is written, so that the answer concerns the
    // font the letter was composed from.
    const QString source = font_accent(font_data_, letter->mark, s)
                               ? QStringLiteral("a betűkészlet saját ékezetével")
                               : QStringLiteral("beépített ékezettel");
    return replace_selected_glyph(
        *composed, QStringLiteral("Ékezetes betű összerakva: '%1' (Slot %2) = '%3' + %4, %5.")
                       .arg(SLOT_NAMES[s], QString::number(s), SLOT_NAMES[letter->base_slot],
                            mark_name(letter->mark), source));
}

FontChange FontModel::compose_missing_accents() {
    const ComposedFont result = composed_blank_letters(font_data_);
    if (result.composed.empty()) {
        // Nothing composed has two causes: a slot still blank here lacks its base letter, while no
        // blank slot means that the set is complete.
        for (int s = ACCENTED_SLOTS.first; s <= ACCENTED_SLOTS.last; ++s)
            if (is_blank(glyph(s)))
                return FontChange::message(QStringLiteral(
                    "A hiányzó ékezetes betűk nem rakhatók össze: üresek az alapbetűik."));
        return FontChange::message(
            QStringLiteral("Minden ékezetes betű megvan, nincs mit összerakni."));
    }
    // The letters were composed in a copy, so the buffer still holds the old font for this entry.
    push_undo_full();
    font_data_ = result.font;
    QStringList letters;
    for (int s : result.composed)
        letters << SLOT_NAMES[s];
    FontChange change;
    change.redraw = FontChange::Redraw::Glyphs;
    change.thumbnails = result.composed;
    change.status = QStringLiteral("Összerakva %1 ékezetes betű: %2")
                        .arg(result.composed.size())
                        .arg(letters.join(QLatin1Char(' ')));
    // The entry gets its description last, since the text lists the composed letters.
    undo_stack_.describe_newest(*change.status);
    return change;
}

} // namespace tvc
