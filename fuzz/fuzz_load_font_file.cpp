// The loader on any content under every kind of name: it must always give a
// font, and the same font as converting the whole content in memory by the
// conversion table.

#include "formats/converters.h"
#include "formats/font_file.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <cstdlib>
#include <memory>
#include <span>

namespace {

const std::array<const char*, 8> NAMES{"f.fnt", "f.BIN", "f.pf",  "f.64c",
                                       "f.c",   "f.H",   "f.txt", "f"};

tvc::FontData expected(const QString& ext, std::span<const std::uint8_t> bytes) {
    if (ext == ".pf")
        return tvc::convert_pf_data(bytes);
    if (ext == ".64c")
        return tvc::convert_64c_data(bytes);
    if (ext == ".c" || ext == ".h" || ext == ".txt")
        return tvc::convert_c_source_data(QString::fromLatin1(
            reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    if (bytes.size() == 2048)
        return tvc::convert_pf_data(bytes);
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
    if (!load.font || *load.font != expected(tvc::font_file_extension(path), content))
        std::abort();
    return 0;
}
