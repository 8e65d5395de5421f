// What the window's common actions cost, paint included: a palette change, a
// font load, one pixel edit and one scroller tick, each followed by the event
// processing that really paints what it changed (the window is shown on the
// offscreen platform, so every update is drawn into its backing store). The
// "paints" counter is the number of paint events one action causes.

#include "model/palettes.h"
#include "scroller/scroller_panel.h"
#include "ui/app_folders.h"
#include "ui/char_table/char_table_panel.h"
#include "ui/font_editor.h"
#include "ui/pixel_canvas.h"
#include "ui/pixel_editor_panel.h"
#include "ui/user_dialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <memory>

namespace {

// Dialogs are never opened by these actions.
class NoDialogs : public tvc::UserDialogs {
public:
    QString open_file(const tvc::FileDialogRequest&) override { return {}; }
    QString save_file(const tvc::FileDialogRequest&) override { return {}; }
    bool ask_yes_no(const QString&, const QString&) override { return false; }
    tvc::UnsavedChoice ask_save_discard_cancel(const QString&, const QString&) override {
        return tvc::UnsavedChoice::Discard;
    }
    void show_error(const QString&, const QString&) override {}
    QString choose_item(const QString&, const QString&, const QStringList&) override { return {}; }
};

// Counts the paint events that reach any widget.
class PaintCounter : public QObject {
public:
    std::int64_t paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

QByteArray font_bytes(std::uint8_t salt) {
    QByteArray bytes(1024, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i / 8) ^ ((i % 8) * 37) ^ salt);
    return bytes;
}

void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// One shown editor window for the whole run, started as the program starts.
struct Window {
    QTemporaryDir dir;
    NoDialogs dialogs;
    QMainWindow main_window;
    std::unique_ptr<tvc::TVCFontEditor> editor;
    QString font_a, font_b;

    Window() {
        QDir(dir.path()).mkpath(QStringLiteral("fonts"));
        const QString fonts = dir.filePath(QStringLiteral("fonts"));
        font_a = fonts + QStringLiteral("/TVC_Original_hun.fnt");
        font_b = fonts + QStringLiteral("/other.fnt");
        write_file(font_a, font_bytes(0));
        write_file(font_b, font_bytes(0x5a));
        editor = std::make_unique<tvc::TVCFontEditor>(
            &main_window, tvc::resolve_app_folders(dir.path(), dir.path()), dialogs);
        main_window.show();
        (void)QTest::qWaitForWindowExposed(&main_window);
        settle();
    }
    ~Window() { editor.reset(); }

    static void settle() { QCoreApplication::processEvents(); }
};

// Made by the first benchmark, taken down before the application ends.
std::unique_ptr<Window> the_window;

Window& window() {
    if (!the_window)
        the_window = std::make_unique<Window>();
    return *the_window;
}

// Runs `action` then paints; reports paint events per action.
template <typename Action> void measure(benchmark::State& state, Action action) {
    Window& w = window();
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    std::int64_t i = 0;
    for (auto _ : state) {
        action(w, i++);
        Window::settle();
    }
    qApp->removeEventFilter(&counter);
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(counter.paints), benchmark::Counter::kAvgIterations);
}

void BM_PaletteChange(benchmark::State& state) {
    measure(state, [](Window& w, std::int64_t i) {
        const tvc::Palette& p = tvc::TVC_PALETTES[static_cast<std::size_t>(i % 2 == 0 ? 1 : 0)];
        w.editor->on_palette_change(tvc::palette_display_name(p));
    });
}
BENCHMARK(BM_PaletteChange)->Unit(benchmark::kMillisecond);

void BM_FontLoad(benchmark::State& state) {
    measure(state, [](Window& w, std::int64_t i) {
        w.editor->load_font_file(i % 2 ? w.font_a : w.font_b);
    });
}
BENCHMARK(BM_FontLoad)->Unit(benchmark::kMillisecond);

// A left click on the pixel grid's top-left cell, which flips that pixel.
void BM_PixelEdit(benchmark::State& state) {
    measure(state, [](Window& w, std::int64_t) {
        QTest::mouseClick(w.editor->window()->findChild<QWidget*>(QStringLiteral("pixel_canvas")),
                          Qt::LeftButton, {}, QPoint(10, 10));
    });
}
BENCHMARK(BM_PixelEdit)->Unit(benchmark::kMillisecond);

// One tick of the running scroller: the frame, its display and its paint.
void BM_ScrollerTick(benchmark::State& state) {
    auto* scroller =
        window().editor->window()->findChild<tvc::ScrollerPanel*>(QStringLiteral("scroller_panel"));
    if (!scroller->is_scroll_running())
        scroller->toggle_scroller();
    measure(state, [scroller](Window&, std::int64_t) { scroller->loop(); });
    scroller->toggle_scroller();
}
BENCHMARK(BM_ScrollerTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    the_window.reset();
    return 0;
}
