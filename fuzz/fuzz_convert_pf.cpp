// Any input gives a font, and bytes beyond the 2048th never matter.

#include "formats/tvc/converters.h"
#include "formats/tvc/pc_rom_layout.h"

#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span input(data, size);
    const tvc::FontData font = tvc::convert_pf_data(input);
    if (size > tvc::PC_ROM_BYTES && tvc::convert_pf_data(input.first(tvc::PC_ROM_BYTES)) != font)
        std::abort();
    return 0;
}
