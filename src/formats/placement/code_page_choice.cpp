/*
 * Maps a code page's origin to the Hungarian phrase users see.
 */
#include "formats/placement/code_page_choice.h"

namespace tvc {

QString code_page_origin_text(CodePageOrigin origin) {
    switch (origin) {
    case CodePageOrigin::Named:
        return QStringLiteral("a fájl megnevezi");
    case CodePageOrigin::Detected:
        return QStringLiteral("a jelek alakjából");
    case CodePageOrigin::Default:
        return QStringLiteral("alapértelmezés");
    case CodePageOrigin::Given:
        return QStringLiteral("megadva");
    case CodePageOrigin::None:
        break;
    }
    // None ends here, as would a value outside the enum: an empty string, no phrase.
    return {};
}

} // namespace tvc
