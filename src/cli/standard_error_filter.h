#pragma once
// Keeps libpng's own lines out of tvcfont's one-line report and lets every
// other line of the standard error through. libpng prints "libpng error:
// ..." straight to the standard error for damaged image data, past Qt's
// message handler; so while a command runs, the standard error goes to a
// temporary file, and when it ends, every line of that file but libpng's is
// passed on in order. A sanitizer report is sent to the real standard error
// at once, so that a crash during the command still tells its cause.

#include <cstdio>

namespace tvc {

class StandardErrorFilter {
public:
    StandardErrorFilter();
    ~StandardErrorFilter();
    StandardErrorFilter(const StandardErrorFilter&) = delete;
    StandardErrorFilter& operator=(const StandardErrorFilter&) = delete;

private:
    int saved_ = -1;                // the real standard error while capturing
    std::FILE* captured_ = nullptr; // where it goes meanwhile
};

} // namespace tvc
