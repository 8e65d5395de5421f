/*
 * Redirects the standard error into a temporary file for the object's lifetime, then replays it
 * without the lines that start with libpng's prefix. The constructor sets both members or leaves
 * both empty, and the destructor takes an empty captured_ as nothing to undo.
 */
#include "cli/standard_error_filter.h"

#include <cstdint>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define TVC_WITH_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TVC_WITH_SANITIZER 1
#endif
#endif
#ifdef TVC_WITH_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace tvc {
namespace {

constexpr const char LIBPNG_PREFIX[] = "libpng ";

// In a sanitizer build, where its reports go: the sanitizer takes the file
// descriptor in the guise of a pointer.
void set_sanitizer_report_fd([[maybe_unused]] int fd) {
#ifdef TVC_WITH_SANITIZER
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)));
#endif
}

} // namespace

StandardErrorFilter::StandardErrorFilter() {
    // Text buffered so far belongs on the real standard error, so it leaves before the descriptor
    // changes.
    std::fflush(stderr);
    captured_ = std::tmpfile();
    saved_ = dup(fileno(stderr));
    if (!captured_ || saved_ < 0 || dup2(fileno(captured_), fileno(stderr)) < 0) {
        if (saved_ >= 0)
            close(saved_);
        if (captured_)
            std::fclose(captured_);
        saved_ = -1;
        captured_ = nullptr;
        return;
    }
    set_sanitizer_report_fd(saved_);
}

StandardErrorFilter::~StandardErrorFilter() {
    if (!captured_)
        return;
    // Must come before dup2(), or lines still buffered would go out past the filter.
    std::fflush(stderr);
    dup2(saved_, fileno(stderr));
    set_sanitizer_report_fd(fileno(stderr));
    close(saved_);
    std::rewind(captured_);
    char line[4096];
    bool at_line_start = true;
    bool dropping = false;
    while (std::fgets(line, sizeof line, captured_)) {
        // fgets() cuts a line after 4095 characters; the later pieces keep the verdict of the
        // first.
        if (at_line_start)
            dropping = std::strncmp(line, LIBPNG_PREFIX, sizeof LIBPNG_PREFIX - 1) == 0;
        if (!dropping)
            std::fputs(line, stderr);
        at_line_start = std::strchr(line, '\n') != nullptr;
    }
    std::fclose(captured_);
    std::fflush(stderr);
}

} // namespace tvc
