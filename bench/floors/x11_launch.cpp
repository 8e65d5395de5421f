// Starts a program on the X display and waits until it maps its first
// top-level window and then until that window shows its first picture (its
// pixels are no longer all one colour), then prints "<child pid>
// <microseconds from fork to map> <microseconds from fork to first paint>"
// and leaves the program running. Needs a display without a window manager
// (a bare Xvfb), where top-level windows are children of the root.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

long long microseconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

// Whether the window shows more than one colour: a window is mapped with its
// background and painted in one go, when its backing store is flushed.
bool painted(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    XImage* image =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool found = false;
    for (int y = 0; y < attributes.height && !found; y += 2)
        for (int x = 0; x < attributes.width && !found; x += 2)
            found = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return found;
}

} // namespace

int main(int argc, char* argv[]) {
    // --map-only: a window that shows one colour (the empty floor) has no
    // first picture to wait for; its paint time is printed as -1.
    const bool map_only = argc > 1 && std::strcmp(argv[1], "--map-only") == 0;
    if (map_only) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: x11_launch [--map-only] PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11_launch: no display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify) {
            const long long map_us = microseconds_since(start);
            const Window window = event.xmap.window;
            long long paint_us = -1;
            // Up to a minute (a program run under valgrind paints late).
            while (!map_only && paint_us < 0 && microseconds_since(start) < 60'000'000) {
                if (painted(display, window))
                    paint_us = microseconds_since(start);
                else
                    usleep(1000);
            }
            std::printf("%d %lld %lld\n", static_cast<int>(child), map_us, paint_us);
            return 0;
        }
    }
}
