#pragma once
// A Windows error code as Windows itself words it, in the user's language
// (FormatMessageW), so that the system's reason reads as it does everywhere
// else on that machine; the code follows in brackets. Where the system has no
// text for the code, "Windows-hibakód: N" alone.

#include <QString>

namespace tvc {

QString windows_error_text(unsigned long code);

} // namespace tvc
