// The DOS code-page file reader on any content: a font or a refusal, never a
// read past the data however its offsets and counts lie.

#include "foreign_reader_harness.h"
#include "formats/foreign/cpi_font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_foreign_reader({data, size}, tvc::read_cpi_font, nullptr, tvc::is_cpi_font);
    return 0;
}
