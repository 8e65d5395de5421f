/*
 * Resizes a finished widget tree by a single factor. The first time a font or layout is met, its
 * current size is stored as a dynamic property on the object itself, and each later scale is
 * computed from that stored size rather than from the present one. Rounding errors therefore do
 * not pile up over repeated scales, and factor 1 restores the stored sizes. Fonts and layouts are
 * walked separately, so a full change of scale takes both apply functions.
 */
#include "widgets/window_scale.h"

#include <QBoxLayout>
#include <QFont>
#include <QGridLayout>
#include <QLayout>
#include <QMargins>
#include <QSpacerItem>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tvc {

namespace {

const char* const NORMAL_POINTS = "normalPointSize";
const char* const NORMAL_MARGINS = "normalMargins";
// Horizontal and vertical spacing: a grid may have one of each.
const char* const NORMAL_SPACING = "normalSpacing";
// The sizes of the layout's fixed spaces, by their place in it.
const char* const NORMAL_SPACES = "normalSpaces";

const char* const FONT_FROM_PARENT = "fontFromParent";

// Qt sets WA_SetFont on setFont() whoever calls it, so a font handed down by a parent looks like
// the widget's own; the mark from leave_font_to_parent tells the two apart.
bool has_own_font(const QWidget* w) {
    return w->testAttribute(Qt::WA_SetFont) && !w->property(FONT_FROM_PARENT).toBool();
}

// The widgets whose font was set on them; the others inherit it.
template <typename Visit> void for_each_own_font(QWidget* root, Visit visit) {
    if (has_own_font(root))
        visit(root);
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* w : children)
        if (has_own_font(w))
            visit(w);
}

// The first call fixes the answer: it must come before the widget's font is scaled, or the shrunk
// size becomes the normal one. A font sized in pixels is stored as -1.
int normal_points_of(QWidget* w) {
    const QVariant known = w->property(NORMAL_POINTS);
    if (known.isValid())
        return known.toInt();
    const int points = w->font().pointSize();
    w->setProperty(NORMAL_POINTS, points);
    return points;
}

// The layout's sizes as built, noted on the layout the first time it is seen.
void remember_normal_spacing(QLayout* layout) {
    if (layout->property(NORMAL_MARGINS).isValid())
        return;
    layout->setProperty(NORMAL_MARGINS, QVariant::fromValue(layout->contentsMargins()));
    const auto* grid = qobject_cast<QGridLayout*>(layout);
    // Read per direction because QGridLayout::spacing() gives -1 when the two differ.
    layout->setProperty(NORMAL_SPACING,
                        grid ? QSize(grid->horizontalSpacing(), grid->verticalSpacing())
                             : QSize(layout->spacing(), layout->spacing()));
    QVariantMap spaces;
    // Keyed by index, so the sizes fit only while the layout's items keep their places.
    for (int i = 0; i < layout->count(); ++i)
        if (QSpacerItem* space = layout->itemAt(i)->spacerItem())
            spaces.insert(QString::number(i), space->sizeHint());
    layout->setProperty(NORMAL_SPACES, spaces);
}

// A spacing of -1 is the style's own and stays so.
int scaled_spacing(const WindowScale& scale, int normal) {
    return normal < 0 ? normal : scale.length(normal);
}

} // namespace

WindowScale::WindowScale(double factor) : factor_(std::min(factor, 1.0)) {}

int WindowScale::points(int normal_points) const {
    if (is_normal())
        return normal_points;
    const int scaled = static_cast<int>(std::lround(normal_points * factor_));
    // The outer min keeps a font designed below MIN_POINTS from growing. At factor 0.75, 12
    // becomes 9, 9 rounds to 7 and is raised to 8, and 6 stays 6.
    return std::min(normal_points, std::max(MIN_POINTS, scaled));
}

int WindowScale::cell(int normal_cell) const {
    if (is_normal())
        return normal_cell;
    const int scaled = static_cast<int>(std::lround(normal_cell * factor_));
    // As for points: at factor 0.5 a cell of 30 gives 15 and is raised to 22, while one of 20
    // stays 20.
    return std::min(normal_cell, std::max(MIN_CELL, scaled));
}

int WindowScale::length(int normal_length) const {
    if (is_normal())
        return normal_length;
    // No lower limit here, so small gaps may vanish: at factor 0.4 a length of 1 becomes 0. Halves
    // round away from zero, 6 at 0.75 giving 5.
    return static_cast<int>(std::lround(normal_length * factor_));
}

void leave_font_to_parent(QWidget* widget) {
    widget->setProperty(FONT_FROM_PARENT, true);
}

void remember_normal_fonts(QWidget* root) {
    for_each_own_font(root, [](QWidget* w) { normal_points_of(w); });
}

void apply_font_scale(QWidget* root, const WindowScale& scale) {
    for_each_own_font(root, [&](QWidget* w) {
        const int normal = normal_points_of(w);
        if (normal <= 0)
            return; // a font sized in pixels keeps its size
        const int points = scale.points(normal);
        if (w->font().pointSize() != points) {
            QFont f = w->font();
            f.setPointSize(points);
            w->setFont(f);
        }
        // Set after the font, so that a widget reacting to the property change already sees its
        // new font, and also when the font needed no change.
        w->setProperty(SCALED_POINT_SIZE, points);
    });
}

void apply_spacing_scale(QWidget* root, const WindowScale& scale) {
    const auto layouts = root->findChildren<QLayout*>();
    for (QLayout* layout : layouts) {
        remember_normal_spacing(layout);
        const auto m = layout->property(NORMAL_MARGINS).value<QMargins>();
        layout->setContentsMargins(scale.length(m.left()), scale.length(m.top()),
                                   scale.length(m.right()), scale.length(m.bottom()));
        const QSize spacing = layout->property(NORMAL_SPACING).toSize();
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            grid->setHorizontalSpacing(scaled_spacing(scale, spacing.width()));
            grid->setVerticalSpacing(scaled_spacing(scale, spacing.height()));
        } else {
            layout->setSpacing(scaled_spacing(scale, spacing.width()));
        }
        const QVariantMap spaces = layout->property(NORMAL_SPACES).toMap();
        for (auto it = spaces.cbegin(); it != spaces.cend(); ++it) {
            // itemAt() returns null past the end, and another item may now hold the place; both
            // are passed over.
            QLayoutItem* item = layout->itemAt(it.key().toInt());
            QSpacerItem* space = item ? item->spacerItem() : nullptr;
            if (!space)
                continue;
            const QSize normal = it.value().toSize();
            // changeSize() falls back to Minimum policies when given none, which would stop an
            // expanding space from stretching.
            const QSizePolicy policy = space->sizePolicy();
            space->changeSize(scale.length(normal.width()), scale.length(normal.height()),
                              policy.horizontalPolicy(), policy.verticalPolicy());
        }
        // A layout does not notice changeSize() on its spacers; without this it would go on using
        // its cached sizes.
        layout->invalidate();
    }
}

} // namespace tvc
