#pragma once
// The window icon from the bytes of an .ico file.

#include <QIcon>

class QByteArray;

namespace tvc {

// Every picture of the .ico file as one size of the icon (at most 64); a null
// icon where the bytes hold no icon directory or no picture decodes.
// The pictures are decoded by Qt's ICO handler and, for the ones stored as
// PNG, by its PNG reader, each named, so that no other image plugin (nor the
// libraries behind them) is loaded to be asked what the bytes are.
QIcon icon_from_ico(const QByteArray& bytes);

} // namespace tvc
