#include "ui/window_fit.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <utility>

namespace tvc {

namespace {

// The scales tried, largest first; the last one gives the grid its smallest
// cell (WindowScale::MIN_CELL) and every font its smallest size.
constexpr std::array<double, 9> SCALE_STEPS{1.0, 0.95, 0.9, 0.85, 0.8, 0.75, 0.7, 0.65, 0.6};

bool holds(const QSize& room, const QSize& size) {
    return size.width() <= room.width() && size.height() <= room.height();
}

QSize outer_size(const QSize& inner, const QMargins& frame) {
    return inner.grownBy(frame);
}

} // namespace

WindowFit::WindowFit(QMainWindow* window, ApplyScale apply)
    : QObject(window), window_(window), apply_(std::move(apply)), refit_(new QTimer(this)) {
    refit_->setSingleShot(true);
    refit_->setInterval(0);
    connect(refit_, &QTimer::timeout, this, &WindowFit::fit_to_screen);
    window_->installEventFilter(this);
}

QMargins WindowFit::frame_margins() const {
    if (!window_->isVisible())
        return FRAME_ALLOWANCE;
    const QRect inner = window_->geometry();
    const QRect outer = window_->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void WindowFit::use_scale(const WindowScale& scale) {
    if (scale == scale_)
        return;
    scale_ = scale;
    apply_(scale);
}

// The layouts keep the sizes they measured, and before the window is first
// shown its widgets do not tell them of new ones: every widget and layout is
// told to measure again.
QSize WindowFit::layout_minimum() const {
    const auto widgets = window_->findChildren<QWidget*>();
    for (QWidget* w : widgets)
        w->updateGeometry();
    const auto layouts = window_->findChildren<QLayout*>();
    for (QLayout* layout : layouts)
        layout->invalidate();
    return window_->minimumSizeHint();
}

bool WindowFit::use_largest_scale_fitting(const QSize& room) {
    use_scale(WindowScale(SCALE_STEPS.back()));
    if (!holds(room, layout_minimum()))
        return false;
    for (double factor : SCALE_STEPS) {
        use_scale(WindowScale(factor));
        if (holds(room, layout_minimum()))
            return true;
    }
    use_scale(WindowScale(SCALE_STEPS.back()));
    return false;
}

void WindowFit::fit_to_screen() {
    QScreen* screen = window_->screen();
    if (fitting_ || !screen)
        return;
    fitting_ = true;
    const QRect area = screen->availableGeometry();
    const QMargins frame = frame_margins();
    const QSize room = area.size().shrunkBy(frame);

    // A screen too small for the window at every scale gets it at the
    // smallest, no larger than that needs: the least of it is cut off there.
    bool fits = true;
    QSize start = NORMAL_START.boundedTo(room);
    QSize minimum = NORMAL_MINIMUM;
    if (holds(room, NORMAL_MINIMUM)) {
        use_scale(WindowScale());
    } else {
        fits = use_largest_scale_fitting(room);
        minimum = NORMAL_MINIMUM.boundedTo(room).expandedTo(layout_minimum());
    }
    window_->setMinimumSize(minimum);

    if (!fits) {
        window_->resize(minimum);
        window_->move(area.topLeft());
    } else if (!fitted_once_) {
        window_->resize(start.expandedTo(minimum));
        // Where the normal start size fits, the window opens where the
        // desktop puts it, as always.
        if (!holds(room, NORMAL_START)) {
            const QSize outer = outer_size(window_->size(), frame);
            window_->move(area.topLeft() + QPoint((area.width() - outer.width()) / 2,
                                                  (area.height() - outer.height()) / 2));
        }
    } else {
        window_->resize(window_->size().expandedTo(minimum).boundedTo(room.expandedTo(minimum)));
        keep_frame_inside(area, frame);
    }
    fitted_once_ = true;
    fitting_ = false;
}

// A new scale of the screen changes its area in the window's units as well,
// but the platform may tell of it by its dots per inch alone.
void WindowFit::watch_screen(QScreen* screen) {
    for (const QMetaObject::Connection& c : std::as_const(screen_watch_))
        disconnect(c);
    screen_watch_.clear();
    if (!screen)
        return;
    const auto refit = [this] { refit_->start(); };
    screen_watch_ << connect(screen, &QScreen::availableGeometryChanged, this, refit)
                  << connect(screen, &QScreen::logicalDotsPerInchChanged, this, refit);
}

void WindowFit::keep_frame_inside(const QRect& area, const QMargins& frame) {
    const QRect outer(window_->pos(), outer_size(window_->size(), frame));
    if (area.contains(outer))
        return;
    const int x = std::clamp(outer.left(), area.left(),
                             std::max(area.left(), area.right() + 1 - outer.width()));
    const int y = std::clamp(outer.top(), area.top(),
                             std::max(area.top(), area.bottom() + 1 - outer.height()));
    window_->move(x, y);
}

// Once shown, the window has its real frame and its screen: a frame larger
// than allowed for fits again, and so does every move to another screen.
bool WindowFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Show && !watching_screen_ &&
        window_->windowHandle()) {
        watching_screen_ = true;
        // After the move: the platform first gives the window its place and
        // size on the new screen.
        connect(window_->windowHandle(), &QWindow::screenChanged, this, [this](QScreen* screen) {
            watch_screen(screen);
            refit_->start();
        });
        watch_screen(window_->screen());
        QTimer::singleShot(0, this, [this] {
            const QScreen* screen = window_->screen();
            if (screen && !screen->availableGeometry().contains(window_->frameGeometry()))
                fit_to_screen();
        });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tvc
