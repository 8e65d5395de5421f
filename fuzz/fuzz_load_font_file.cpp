// The loader on any content under every kind of name: it gives the same
// result as converting the whole content in memory by the conversion table,
// and always a font where no content test claims the file.

#include "formats/loader/font_file.h"
#include "formats/loader/font_formats.h"
#include "formats/placement/glyph_placement.h"
#include "formats/tvc/converters.h"
#include "formats/tvc/pc_rom_layout.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>

namespace {

const std::array<const char*, 10> NAMES{"f.fnt", "f.BIN", "f.pf", "f.64c", "f.c",
                                        "f.H",   "f.txt", "f",    "f.dat", "f.png"};

// The foreign format that the content makes of a file of this extension:
// one that claims the extension, or for an extension that no row reads (or
// none) any content test.
const tvc::FontFormat* recognised(const QString& ext, std::span<const std::uint8_t> bytes) {
    const auto head = bytes.first(std::min(bytes.size(), tvc::CONTENT_TEST_BYTES));
    const tvc::FontFormat* owner = tvc::format_for_input(QStringLiteral("f") + ext);
    if (!owner || owner->reading == tvc::FontReading::None)
        return tvc::format_by_content(head);
    return tvc::format_claiming(ext, head);
}

std::optional<tvc::FontData> expected(const QString& ext, std::span<const std::uint8_t> bytes) {
    if (const tvc::FontFormat* row = recognised(ext, bytes))
        return row->read(bytes, {}).font;
    if (ext == ".pf")
        return tvc::place_pc_rom(bytes, nullptr).font;
    if (ext == ".64c")
        return tvc::convert_64c_data(bytes);
    if (ext == ".c" || ext == ".h" || ext == ".txt")
        return tvc::convert_c_source_data(QString::fromLatin1(
            reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    if (bytes.size() == tvc::PC_ROM_BYTES)
        return tvc::place_pc_rom(bytes, nullptr).font;
    return tvc::font_from_bytes(bytes);
}

} // namespace

// One file for each name, opened once and rewritten in place for every
// input: creating a file per input made the file system the bottleneck.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    static std::array<std::unique_ptr<QFile>, NAMES.size()> files;
    if (size == 0)
        return 0;
    const std::size_t which = data[0] % NAMES.size();
    const QString path = dir.filePath(QString::fromLatin1(NAMES[which]));
    if (!files[which]) {
        files[which] = std::make_unique<QFile>(path);
        if (!files[which]->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            std::abort();
    }
    QFile& file = *files[which];
    const std::span content(data + 1, size - 1);
    // Written over from the start and then cut to length: a cut to zero
    // would make ext4 flush the file to disk at every input.
    if (!file.seek(0) ||
        file.write(reinterpret_cast<const char*>(content.data()),
                   static_cast<qint64>(content.size())) != static_cast<qint64>(content.size()) ||
        !file.resize(static_cast<qint64>(content.size())))
        std::abort();
    const tvc::FontLoad load = tvc::load_font_file(path);
    if (load.font != expected(tvc::font_file_extension(path), content))
        std::abort();
    return 0;
}
