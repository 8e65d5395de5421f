// Other machines' character sets: the first byte picks a layout (or a ROM
// dump's offset, first code and count), the rest is the dump. Any dump gives
// a font or a refusal, and a file too short is told, never read past.

#include "formats/machines/machine_font.h"
#include "formats/machines/machine_layouts.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const auto layouts = tvc::machine_layouts();
    const std::size_t pick = data[0] % (layouts.size() + 1);
    const tvc::MachineLayout layout =
        pick < layouts.size()
            ? layouts[pick]
            : tvc::raw_dump_layout(data[1], data[2], 1 + data[3] % (256 - data[2]), nullptr);
    const std::span<const std::uint8_t> dump(data + 4, size - 4);
    if (!tvc::machine_layout_misfit(layout, dump.size()).isEmpty())
        return 0;
    const tvc::FontImport import = tvc::place_machine_glyphs(dump.subspan(layout.offset), layout);
    if (import.font.has_value() == !import.refusal.isEmpty())
        std::abort();
    return 0;
}
