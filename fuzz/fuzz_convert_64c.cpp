// Any input gives a font, and the loader's bounded form (a prefix and the
// length) gives the same font as the whole input.

#include "formats/tvc/converters.h"

#include <algorithm>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span input(data, size);
    const tvc::FontData font = tvc::convert_64c_data(input);
    const auto prefix = input.first(std::min(size, tvc::C64_PREFIX_BYTES));
    if (tvc::convert_64c_data(prefix, size) != font)
        std::abort();
    return 0;
}
