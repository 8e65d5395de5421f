#pragma once
// How far the window is shrunk to fit a small screen: one factor, from which
// every panel takes its sizes. At the normal scale, factor 1, every size is
// the one the window was designed with; below it cells and fonts shrink
// together, never below what stays readable and clickable.

class QWidget;

namespace tvc {

class WindowScale {
public:
    // The smallest sizes a shrunk window still uses.
    static constexpr int MIN_POINTS = 8;
    static constexpr int MIN_CELL = 22;

    WindowScale() = default;
    // A factor above 1 is taken as 1: the window is never enlarged.
    explicit WindowScale(double factor);

    double factor() const { return factor_; }
    bool is_normal() const { return factor_ >= 1.0; }

    // A font size of the normal window at this scale: never above the
    // normal size, never below MIN_POINTS.
    int points(int normal_points) const;
    // The pixel grid's cell at this scale, never below MIN_CELL.
    int cell(int normal_cell) const;
    // A margin or a space between widgets at this scale.
    int length(int normal_length) const;

    friend bool operator==(const WindowScale& a, const WindowScale& b) {
        return a.factor_ == b.factor_;
    }

private:
    double factor_ = 1.0;
};

// Notes the normal font size of `root` and of every widget in it that has a
// font of its own, so that later scales start from those sizes. Call it once,
// when the widgets are built and before any scale is applied.
void remember_normal_fonts(QWidget* root);

// The dynamic property in which apply_font_scale tells each widget the point
// size the scale gives its font, for a widget that fits its font further (it
// sees a QEvent::DynamicPropertyChange after the new font).
inline constexpr char SCALED_POINT_SIZE[] = "scaledPointSize";

// Marks a widget whose font its parent hands down to it itself (a child with
// a style sheet takes none from a parent without one): the scale passes it
// over and leaves its size to the parent.
void leave_font_to_parent(QWidget* widget);

// Gives `root` and every widget in it that has a font of its own the size
// `scale` makes of its normal size. Widgets built after remember_normal_fonts
// take their current size as their normal one.
void apply_font_scale(QWidget* root, const WindowScale& scale);

// Gives every layout in `root` the margins and spacing, and every fixed space
// in it (QBoxLayout::addSpacing) the size, that `scale` makes of its normal
// one. Fonts and cells alone stop shrinking at their smallest sizes, while
// the spaces around them would keep the window as tall as before: on a
// 1920 x 1080 screen at 150 % above a taskbar, they decide whether it fits.
// A layout's sizes when it is first seen are taken as its normal ones.
void apply_spacing_scale(QWidget* root, const WindowScale& scale);

} // namespace tvc
