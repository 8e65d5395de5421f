/*
 * Turns marked-up text into two parallel lists, slots and inks, in one pass that carries the
 * current ink along.
 */
#include "scroll_text.h"

#include "scroll_markup.h"

namespace tvc {

QString default_scroll_text() {
    return QString::fromUtf8("^1 *** VIDEOTON TVC MAGYAR SCROLL UNIT *** ^2 FINOM ÉS ÉDES KÖRTE, "
                             "ALMA, SZ~OL~O, GYÜMÖLCSÖK! *** ^3 ÁRVÍZT~UR~O TÜKÖRFÚRÓGÉP *** ^1 "
                             "TÖKÉLETESEN M~UKÖDNEK AZ ÉKEZETEK! *** ");
}

ScrollText::ScrollText(const QString& text) : text_(text) {
    // The substituted blank keeps code_points_ at 1 or more, so period() is never zero when
    // frame_pen divides by it; text_ itself stays empty.
    const std::u32string points = to_code_points(text.isEmpty() ? QStringLiteral(" ") : text);
    code_points_ = static_cast<std::int64_t>(points.size());
    int ink = 0;
    for (const ScrollItem& item : scan_scroll_text(points)) {
        if (item.kind == ScrollItem::Kind::Ink) {
            ink = item.value;
        } else if (item.kind == ScrollItem::Kind::Glyph) {
            glyph_slots_.push_back(static_cast<std::uint8_t>(item.value));
            glyph_inks_.push_back(static_cast<std::uint8_t>(ink));
        }
    }
    end_ink_ = ink;
}

} // namespace tvc
