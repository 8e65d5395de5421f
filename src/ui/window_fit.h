#pragma once
// Keeps the main window whole on the screen it is on. Where the screen's
// available area holds the window's normal start size, the window opens at
// that size with its normal minimum and scale, exactly as designed. Where it
// does not, the window, frame included, opens inside the area, and where even
// the normal minimum does not fit, the whole layout shrinks: the one scale
// chosen here is handed to the panels, which take every size from it. Where
// no scale makes it whole, it is as small as it gets, its title bar at the
// top of the area. A move to another screen, or a change of the screen's
// area or of its scale (the display settings, a taskbar), fits the window
// again, back up on a larger one.

#include "widgets/window_scale.h"

#include <QList>
#include <QMargins>
#include <QObject>
#include <QSize>

#include <functional>

class QMainWindow;
class QScreen;
class QTimer;

namespace tvc {

class WindowFit : public QObject {
    Q_OBJECT
public:
    static constexpr QSize NORMAL_START{1240, 880};
    static constexpr QSize NORMAL_MINIMUM{1100, 780};
    // The frame a window is given before it is shown and its real frame is
    // known: a title bar and borders as on Windows 10 and common desktops.
    static constexpr QMargins FRAME_ALLOWANCE{8, 32, 8, 8};

    // `apply` gives the window's panels the sizes of a scale.
    using ApplyScale = std::function<void(const WindowScale&)>;
    WindowFit(QMainWindow* window, ApplyScale apply);

    // Fits the window to its screen: called once before it is first shown,
    // then whenever it moves to another screen.
    void fit_to_screen();

    const WindowScale& scale() const { return scale_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMargins frame_margins() const;
    // The smallest size of the window's layout at the scale in use.
    QSize layout_minimum() const;
    // Applies the largest scale at which the layout's minimum fits `room`;
    // false, with the smallest scale, when none does.
    bool use_largest_scale_fitting(const QSize& room);
    void use_scale(const WindowScale& scale);
    // Moves the window so that its frame lies inside `area`, where it does not.
    void keep_frame_inside(const QRect& area, const QMargins& frame);
    // Fits again, once the events of a change are through, whenever the
    // area or the scale of `screen` changes.
    void watch_screen(QScreen* screen);

    QMainWindow* const window_;
    const ApplyScale apply_;
    WindowScale scale_;
    bool fitted_once_ = false;
    bool fitting_ = false;
    bool watching_screen_ = false;
    QTimer* refit_ = nullptr;
    QList<QMetaObject::Connection> screen_watch_;
};

} // namespace tvc
