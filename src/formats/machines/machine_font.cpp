/*
 * Turns a range of a ROM dump into a source font and has the common placement put it into the TVC
 * slots. A load by path opens the file and hands the device on; the device load checks the size,
 * reads the glyph range, places the glyphs and fills in the status. Failures come back inside the
 * FontLoad, with the file's name already set.
 */
#include "formats/machines/machine_font.h"

#include "formats/loader/disk_files.h"
#include "formats/loader/font_formats.h"
#include "formats/placement/glyph_placement.h"

#include <vector>

namespace tvc {
namespace {

const QString LOAD_FAILED = QStringLiteral("Hiba betöltéskor");

} // namespace

FontImport place_machine_glyphs(std::span<const std::uint8_t> glyph_bytes,
                                const MachineLayout& layout) {
    SourceFont font;
    // The division drops a glyph cut short at the end, and the smaller number wins, so the copy
    // below stays inside the span.
    const std::uint32_t count = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(layout.count, glyph_bytes.size() / GLYPH_BYTES));
    for (std::uint32_t i = 0; i < count; ++i) {
        SourceGlyph g;
        g.width = GLYPH_COLUMNS;
        g.height = GLYPH_ROWS;
        g.bottom = TVC_BASELINE_ROW + 1 - GLYPH_ROWS; // the cell stays as the machine has it
        std::copy_n(glyph_bytes.begin() + i * GLYPH_BYTES, GLYPH_BYTES, g.rows.begin());
        g.code = layout.first_code + i;
        // A glyph the machine has no Unicode character for is not placed.
        if (const char32_t c = layout.character(*g.code))
            g.characters.push_back(c);
        // Added even without a character, so the glyph still goes to the placement with its code.
        font.glyphs.push_back(std::move(g));
    }
    FontImport result = place_source_font(std::move(font));
    // Counts the glyphs read, including those that have no character.
    result.glyph_count = static_cast<int>(count);
    // A dump read by a code page has it from the user (--codepage).
    if (layout.characters.empty() && layout.code_page)
        result.code_page = {QString::fromLatin1(layout.code_page->name), CodePageOrigin::Given, {}};
    return result;
}

QString machine_layout_misfit(const MachineLayout& layout, std::uint64_t file_size) {
    // The offset is compared first so that the subtraction cannot wrap, and no sum is formed that
    // a huge offset could overflow. A file of 2048 bytes with offset 1024 has 1024 left, just
    // enough for 128 glyphs.
    if (layout.offset <= file_size && layout.glyph_bytes() <= file_size - layout.offset)
        return {};
    return QStringLiteral("a fájl %1 bájtos, de a %2. bájttól kezdődő %3 karakterhez %4 bájt "
                          "kellene")
        .arg(file_size)
        .arg(layout.offset)
        .arg(layout.count)
        .arg(layout.offset + layout.glyph_bytes());
}

FontLoad load_machine_device(QIODevice& device, const QString& name, const MachineLayout& layout) {
    FontLoad load;
    load.file_name = base_name(name);
    load.extension = font_file_extension(name);
    // A negative size becomes 0 rather than a huge unsigned number.
    const std::uint64_t size = device.size() > 0 ? static_cast<std::uint64_t>(device.size()) : 0;
    if (const QString misfit = machine_layout_misfit(layout, size); !misfit.isEmpty()) {
        load.fail(LOAD_FAILED, misfit);
        return load;
    }
    // Allocated after the size check, so the buffer is never larger than the reported file size,
    // whatever count the layout asks for.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(layout.glyph_bytes()));
    // A short read is a failure as well: the rest of the buffer would be zeros and pass for blank
    // glyphs.
    if (!device.seek(static_cast<qint64>(layout.offset)) ||
        device.read(reinterpret_cast<char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size())) {
        load.fail(LOAD_FAILED, read_failed_reason(device.errorString()));
        return load;
    }
    // Assigns the FontImport part alone; the file name and extension set above stay. Warnings are
    // replaced here, so the one about the size has to be added afterwards.
    static_cast<FontImport&>(load) = place_machine_glyphs(bytes, layout);
    if (!load.font) {
        load.fail(LOAD_FAILED, load.refusal);
        return load;
    }
    // A layout given by the user has file_bytes 0 and no usual size to differ from. An 8192-byte
    // file read as "zx" gives 768 bytes of glyphs and this warning.
    if (layout.file_bytes != 0 && size != layout.file_bytes)
        load.warnings << QStringLiteral("a fájl %1 bájtos, ebből %2 bájtot olvastunk (%3)")
                             .arg(size)
                             .arg(layout.offset + layout.glyph_bytes())
                             .arg(layout.label);
    load.format = format_named(QStringLiteral("machine"));
    load.format_label = layout.title;
    // Made last, from the load with its font, warnings and format label filled in.
    load.status_message = loaded_status_text(load, printable_name(load.file_name));
    return load;
}

// The opened file belongs to `input`, which lives until the load by device has returned.
FontLoad load_machine_font(const QString& path, const MachineLayout& layout) {
    const InputFile input = open_input_file(path);
    if (!input.file) {
        FontLoad load;
        load.file_name = base_name(path);
        load.extension = font_file_extension(path);
        load.fail(LOAD_FAILED, input.reason);
        return load;
    }
    return load_machine_device(*input.file, path, layout);
}

} // namespace tvc
