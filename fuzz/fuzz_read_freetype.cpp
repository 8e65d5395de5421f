// The PCF and Windows font reader (FreeType) on any content: a font or a
// refusal, and both content tests survive it.

#include "foreign_reader_harness.h"
#include "formats/foreign/freetype_font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_foreign_reader({data, size}, tvc::read_freetype_font, nullptr, tvc::is_windows_font);
    (void)tvc::is_pcf_font({data, std::min(size, tvc::CONTENT_TEST_BYTES)});
    return 0;
}
