#include "ui/freed_memory.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdlib> // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tvc {

namespace {

void release_freed_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Waits for the window's first paint event; the pass that paints the
// window paints its children too, so a zero timer set from it fires once
// the whole first picture is drawn and flushed.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] { release_freed_memory(); });
            deleteLater();
        }
        return false;
    }
};

} // namespace

void release_freed_memory_after_first_paint(QWidget* window) {
    new FirstPaintWatch(window);
}

} // namespace tvc
