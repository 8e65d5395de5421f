#include "formats/loader/windows_error_text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace tvc {

QString windows_error_text(unsigned long code) {
    const QString number = QStringLiteral("Windows-hibakód: %1").arg(code);
#ifdef _WIN32
    wchar_t* text = nullptr;
    // Language 0: the user's own, then the system's, then English.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString words =
        length > 0 && text ? QString::fromWCharArray(text, length).trimmed() : QString();
    LocalFree(text);
    // Windows ends its sentences with a full stop; the program's messages go on.
    while (words.endsWith(QLatin1Char('.')))
        words.chop(1);
    if (!words.isEmpty())
        return QStringLiteral("%1 (%2)").arg(words, number);
#endif
    return number;
}

} // namespace tvc
