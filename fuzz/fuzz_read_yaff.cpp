// The YAFF reader on any content: a font or a refusal, and our own file of the
// font it read reads back the same.

#include "foreign_reader_harness.h"
#include "formats/foreign/yaff_font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_foreign_reader({data, size}, tvc::read_yaff_font, tvc::write_yaff_font,
                         tvc::is_yaff_font);
    return 0;
}
