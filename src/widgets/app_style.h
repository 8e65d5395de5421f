#pragma once
// The application's style: the platform style in everything it draws.

#include <QProxyStyle>

namespace tvc {

// The platform style, but for the icon of a menu bar's extension button (the
// ">>" that a too narrow bar shows), which it reads from the same pictures
// in Qt's resources, named as PNG. Qt's style loads it by file name, and for
// a file name Qt's image reader first loads every image plugin, with the
// libraries behind them, to ask whether it handles PNG; every menu bar asks
// for the icon when it is made.
class AppStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap standard_icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace tvc
