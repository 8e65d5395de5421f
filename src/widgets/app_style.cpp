/*
 * Replaces one standard icon, the horizontal toolbar's extension arrow, with one read from Qt's
 * built-in pictures by the PNG reader alone; other icons go to the base style.
 */
#include "widgets/app_style.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>

namespace tvc {

QIcon AppStyle::standardIcon(StandardPixmap standard_icon, const QStyleOption* option,
                             const QWidget* widget) const {
    if (standard_icon != SP_ToolBarHorizontalExtensionButton)
        return QProxyStyle::standardIcon(standard_icon, option, widget);
    const bool rtl = option ? option->direction == Qt::RightToLeft
                            : QGuiApplication::layoutDirection() == Qt::RightToLeft;
    QIcon icon;
    // Right to left, size 16 reads "toolbar-ext-h-rtl-16.png". One unreadable size drops the whole
    // set for the base style's icon, so the result is never partial.
    for (int size : {8, 16, 32}) {
        QImageReader reader(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1%2.png")
                .arg(rtl ? QStringLiteral("rtl-") : QString(), QString::number(size)),
            "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull()) // not where this Qt keeps it
            return QProxyStyle::standardIcon(standard_icon, option, widget);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace tvc
