// What one scroller frame costs: the panel renders one on every edit and
// 50 times a second while running, so the time must not grow with the text.

#include "scroller/scroll_text.h"
#include "scroller/scroller_frame.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cstdint>

namespace {

tvc::FontData bench_font() {
    tvc::FontData f{};
    for (std::size_t i = 0; i < f.size(); ++i)
        f[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return f;
}

// The default text repeated up to 100000 characters: markup throughout.
QString long_text() {
    const QString unit = tvc::default_scroll_text();
    QString text;
    while (text.size() + unit.size() <= 100000)
        text += unit;
    return text + QString(100000 - text.size(), QLatin1Char('x'));
}

// One frame at a position that moves like the running scroller, across
// the whole period so that the far end of a long text is measured too.
void render_at_moving_positions(benchmark::State& state, const QString& text) {
    const tvc::ScrollText prepared(text);
    const tvc::FontData font = bench_font();
    const std::int64_t step = prepared.period() / 997 + 2;
    std::int64_t x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tvc::render_frame(prepared, x, tvc::TVC_PALETTES[0], font));
        x += step;
    }
}

void BM_frame_default_text(benchmark::State& state) {
    render_at_moving_positions(state, tvc::default_scroll_text());
}
BENCHMARK(BM_frame_default_text);

void BM_frame_100000_characters(benchmark::State& state) {
    render_at_moving_positions(state, long_text());
}
BENCHMARK(BM_frame_100000_characters);

// A frame and its enlargement, as the panel shows it.
void BM_frame_and_enlargement(benchmark::State& state) {
    const tvc::ScrollText prepared(tvc::default_scroll_text());
    const tvc::FontData font = bench_font();
    std::int64_t x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            tvc::enlarge_frame(tvc::render_frame(prepared, x, tvc::TVC_PALETTES[0], font)));
        x += 2;
    }
}
BENCHMARK(BM_frame_and_enlargement);

// Reading the text, paid once per text change in the panel.
void BM_prepare_100000_characters(benchmark::State& state) {
    const QString text = long_text();
    for (auto _ : state)
        benchmark::DoNotOptimize(tvc::ScrollText(text));
}
BENCHMARK(BM_prepare_100000_characters);

} // namespace

BENCHMARK_MAIN();
