// The PSF reader on any content: a font or a refusal, and our own file of the
// font it read reads back the same.

#include "foreign_reader_harness.h"
#include "formats/foreign/psf_font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_foreign_reader({data, size}, tvc::read_psf_font, tvc::write_psf_font, tvc::is_psf_font);
    return 0;
}
