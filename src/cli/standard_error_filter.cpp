#include "cli/standard_error_filter.h"

#include <cstdint>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define close _close
#define fileno _fileno
#else
#include <unistd.h>
#endif

// Present only in a sanitizer build: where its reports go.
extern "C" void __sanitizer_set_report_fd(void* fd) __attribute__((weak));

namespace tvc {
namespace {

constexpr const char LIBPNG_PREFIX[] = "libpng ";

void set_sanitizer_report_fd(int fd) {
    if (__sanitizer_set_report_fd)
        __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)));
}

} // namespace

StandardErrorFilter::StandardErrorFilter() {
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
    std::fflush(stderr);
    dup2(saved_, fileno(stderr));
    set_sanitizer_report_fd(fileno(stderr));
    close(saved_);
    std::rewind(captured_);
    char line[4096];
    bool at_line_start = true;
    bool dropping = false;
    while (std::fgets(line, sizeof line, captured_)) {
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
