// What the converters, the loader and the PNG import cost: every load goes
// through them, and a C source of any size is scanned to its end unless it
// holds 2048 hex values.

#include "formats/loader/font_file.h"
#include "formats/machines/machine_font.h"
#include "formats/sheet/png_sheet.h"
#include "formats/tvc/c_source_scanner.h"
#include "formats/tvc/converters.h"

#include "worst_inputs.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

std::vector<std::uint8_t> rom_bytes(std::size_t n) {
    std::vector<std::uint8_t> b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return b;
}

// A font array as a C source: one glyph to a line with a comment, as such
// files are usually written.
QByteArray c_source(bool hex) {
    QByteArray text = "const unsigned char font[256 * 8] = {\n";
    const auto bytes = rom_bytes(2048);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text += hex ? "0x" + QByteArray::number(bytes[i], 16).rightJustified(2, '0')
                    : QByteArray::number(bytes[i]);
        text += i % 8 == 7 ? ", // glyph " + QByteArray::number(int(i / 8)) + "\n" : ", ";
    }
    return text + "};\n";
}

QTemporaryDir& temp_dir() {
    static QTemporaryDir dir;
    return dir;
}

QString temp_file(const QString& name, const QByteArray& content, qint64 size = -1) {
    const QString path = temp_dir().filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    if (size >= 0)
        f.resize(size);
    return path;
}

void BM_convert_pf(benchmark::State& state) {
    const auto bytes = rom_bytes(2048);
    for (auto _ : state)
        benchmark::DoNotOptimize(tvc::convert_pf_data(bytes));
}
BENCHMARK(BM_convert_pf);

void BM_convert_64c(benchmark::State& state) {
    const auto bytes = rom_bytes(2050);
    for (auto _ : state)
        benchmark::DoNotOptimize(tvc::convert_64c_data(bytes));
}
BENCHMARK(BM_convert_64c);

void BM_convert_c_source(benchmark::State& state) {
    const QString text = QString::fromLatin1(c_source(state.range(0) != 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(tvc::convert_c_source_data(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_convert_c_source)->ArgName("hex")->Arg(1)->Arg(0);

// The scanner alone on C text with no hex in it, the case that reads a whole
// file: its speed bounds how fast a large source loads.
void BM_scan_decimal_text(benchmark::State& state) {
    QByteArray text;
    const QByteArray unit = c_source(false);
    while (text.size() < (1 << 20))
        text += unit;
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.constData()),
                          static_cast<std::size_t>(text.size()));
    for (auto _ : state) {
        tvc::CSourceScanner scanner;
        scanner.feed(bytes);
        scanner.finish();
        benchmark::DoNotOptimize(scanner.values().data());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_scan_decimal_text);

void BM_load_rom_file(benchmark::State& state) {
    const auto bytes = rom_bytes(2048);
    const QString path =
        temp_file("rom.fnt", QByteArray(reinterpret_cast<const char*>(bytes.data()), 2048));
    for (auto _ : state)
        benchmark::DoNotOptimize(tvc::load_font_file(path));
}
BENCHMARK(BM_load_rom_file);

void BM_load_c_source_file(benchmark::State& state) {
    const QString path = temp_file("font.c", c_source(true));
    for (auto _ : state)
        benchmark::DoNotOptimize(tvc::load_font_file(path));
}
BENCHMARK(BM_load_c_source_file);

// Sparse files: a raw font needs only its first bytes; a C source without
// hex values is read to its end.
void BM_load_sparse_raw_8GiB(benchmark::State& state) {
    const QString path = temp_file("sparse.fnt", "abc", qint64{8} << 30);
    for (auto _ : state)
        benchmark::DoNotOptimize(tvc::load_font_file(path));
    QFile::remove(path);
}
BENCHMARK(BM_load_sparse_raw_8GiB);

void BM_load_sparse_c_source(benchmark::State& state) {
    const qint64 size = state.range(0) << 20;
    const QString path = temp_file("sparse.c", "1 2 3", size);
    for (auto _ : state)
        benchmark::DoNotOptimize(tvc::load_font_file(path));
    state.SetBytesProcessed(state.iterations() * size);
    QFile::remove(path);
}
BENCHMARK(BM_load_sparse_c_source)->ArgName("MiB")->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_import_png_sheet(benchmark::State& state) {
    const QString path = temp_dir().filePath("sheet.png");
    tvc::export_font_sheet(path, tvc::font_from_bytes(rom_bytes(1024)));
    for (auto _ : state)
        benchmark::DoNotOptimize(tvc::import_font_sheet(path));
}
BENCHMARK(BM_import_png_sheet);

void BM_font_from_sheet_image(benchmark::State& state) {
    const QImage image = tvc::font_sheet_image(tvc::font_from_bytes(rom_bytes(1024)));
    for (auto _ : state)
        benchmark::DoNotOptimize(tvc::font_from_sheet_image(image));
}
BENCHMARK(BM_font_from_sheet_image);

// One file at a reader's bound, loaded as the window loads it: by
// load_font_file, by the font sheet import for a picture, by the machine's
// layout for a ROM dump. Each must stay under a quarter of a second.
void BM_worst_load(benchmark::State& state, const tvc::bench::WorstInput& input) {
    // Written once: the benchmark calls this again for each trial.
    QString path = temp_dir().filePath(input.file_name);
    if (!QFile::exists(path))
        path = temp_file(input.file_name, input.content(), input.sparse_size);
    const tvc::MachineLayout* layout =
        input.machine_layout.isEmpty() ? nullptr : tvc::machine_layout_named(input.machine_layout);
    for (auto _ : state) {
        if (input.picture)
            benchmark::DoNotOptimize(tvc::import_font_sheet(path));
        else if (layout)
            benchmark::DoNotOptimize(tvc::load_machine_font(path, *layout));
        else
            benchmark::DoNotOptimize(tvc::load_font_file(path));
    }
}

void register_worst_loads() {
    static const std::vector<tvc::bench::WorstInput> inputs = tvc::bench::worst_inputs();
    for (const tvc::bench::WorstInput& input : inputs)
        benchmark::RegisterBenchmark(("BM_worst_load/" + input.name).toStdString().c_str(),
                                     BM_worst_load, input)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // finds the image format plugins
    register_worst_loads();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
