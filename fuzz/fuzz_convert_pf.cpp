// Any input gives a font, and bytes beyond the 2048th never matter.

#include "formats/tvc/converters.h"

#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span input(data, size);
    const tvc::FontData font = tvc::convert_pf_data(input);
    if (size > 2048 && tvc::convert_pf_data(input.first(2048)) != font)
        std::abort();
    return 0;
}
