#include "widgets/window_scale.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tvc {

namespace {

const char* const NORMAL_POINTS = "normalPointSize";

// The widgets whose font was set on them; the others inherit it.
template <typename Visit> void for_each_own_font(QWidget* root, Visit visit) {
    if (root->testAttribute(Qt::WA_SetFont))
        visit(root);
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* w : children)
        if (w->testAttribute(Qt::WA_SetFont))
            visit(w);
}

int normal_points_of(QWidget* w) {
    const QVariant known = w->property(NORMAL_POINTS);
    if (known.isValid())
        return known.toInt();
    const int points = w->font().pointSize();
    w->setProperty(NORMAL_POINTS, points);
    return points;
}

} // namespace

WindowScale::WindowScale(double factor) : factor_(std::min(factor, 1.0)) {}

int WindowScale::points(int normal_points) const {
    if (is_normal())
        return normal_points;
    const int scaled = static_cast<int>(std::lround(normal_points * factor_));
    return std::min(normal_points, std::max(MIN_POINTS, scaled));
}

int WindowScale::cell(int normal_cell) const {
    if (is_normal())
        return normal_cell;
    const int scaled = static_cast<int>(std::lround(normal_cell * factor_));
    return std::min(normal_cell, std::max(MIN_CELL, scaled));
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
        w->setProperty(SCALED_POINT_SIZE, points);
    });
}

} // namespace tvc
