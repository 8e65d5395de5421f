#pragma once
// What an operation on the font did, as the window needs to know it: the
// status message to show (if any) and what must be redrawn. The window turns
// this into the glyph refresh or the font refresh in one place.

#include <QString>

#include <optional>
#include <vector>

namespace tvc {

struct FontChange {
    enum class Redraw {
        Nothing, // only the status line, if a message is given
        Glyphs,  // the thumbnails of `thumbnails`, the pixel grid and one scroller frame
        Font,    // the whole character table, the selection again, one scroller frame
    };

    Redraw redraw = Redraw::Nothing;
    // Slots whose thumbnails to rebuild, in order (Glyphs only).
    std::vector<int> thumbnails;
    // The slot to select through the window's selection hook before the other
    // redraws; the window re-selects the current slot on a Font redraw anyway.
    std::optional<int> select;
    std::optional<QString> status;

    static FontChange nothing() { return {}; }
    static FontChange message(QString text) {
        FontChange c;
        c.status = std::move(text);
        return c;
    }
    static FontChange glyph(int slot, QString text) {
        FontChange c;
        c.redraw = Redraw::Glyphs;
        c.thumbnails = {slot};
        c.status = std::move(text);
        return c;
    }
    static FontChange glyph_silent(int slot) {
        FontChange c;
        c.redraw = Redraw::Glyphs;
        c.thumbnails = {slot};
        return c;
    }
    static FontChange whole_font(QString text) {
        FontChange c;
        c.redraw = Redraw::Font;
        c.status = std::move(text);
        return c;
    }
};

} // namespace tvc
