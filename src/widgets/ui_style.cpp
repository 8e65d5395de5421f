#include "widgets/ui_style.h"

#include "widgets/button_keys.h"
#include "widgets/symbol_button.h"

#include <QApplication>
#include <QChar>
#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace tvc {

namespace {

// The stand-ins of the Windows typefaces, tried in this order where the
// typeface itself is missing: DejaVu on Linux, Wine's own Tahoma under Wine.
const QStringList& stand_ins_of(const QString& family) {
    static const QHash<QString, QStringList> stand_ins{
        {QStringLiteral("Segoe UI"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Tahoma")}},
        {QStringLiteral("Consolas"),
         {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Courier New")}},
    };
    static const QStringList none;
    const auto it = stand_ins.constFind(family);
    return it == stand_ins.constEnd() ? none : *it;
}

// Qt tries the stand-ins after the family asked for without listing the
// installed typefaces, also for a font asked for by the family name alone.
void substitute_once() {
    static const bool done = [] {
        for (const QString& family : {QStringLiteral("Segoe UI"), QStringLiteral("Consolas")})
            QFont::insertSubstitutions(family, stand_ins_of(family));
        return true;
    }();
    (void)done;
}

// Looked up by its own name: QFontDatabase::hasFamily first has fontconfig
// substitute the name (its aliases, its language), which costs about as much
// as a font match for each name asked about.
bool is_installed(const QString& family) {
    return !QFontDatabase::styles(family).isEmpty();
}

// The family the window's fonts are asked for by: the typeface itself where
// it is installed, else the first of its stand-ins that is, by the name the
// font database gives it. Qt would come to the same typeface from the missing
// one's name, but only after asking fontconfig for that name's fallbacks (a
// sort of every installed font), and again for the stand-in's own fallbacks
// for each slant. Worked out once for each typeface: the installed fonts do
// not change while the window runs.
QString installed_family(const QString& family) {
    static QHash<QString, QString> found;
    auto it = found.constFind(family);
    if (it != found.constEnd())
        return *it;
    QString chosen = family;
    if (!is_installed(family)) {
        const QStringList& stand_ins = stand_ins_of(family);
        const auto installed = std::find_if(stand_ins.begin(), stand_ins.end(),
                                            [](const QString& f) { return is_installed(f); });
        if (installed != stand_ins.end())
            chosen = *installed;
    }
    return *found.insert(family, chosen);
}

QFont font_of(const QString& family, int point_size) {
    substitute_once();
    QFont f(installed_family(family));
    f.setPointSize(point_size);
    return f;
}

} // namespace

void install_font_substitutions() {
    substitute_once();
}

void use_ui_face_for_application() {
#ifdef Q_OS_WIN
    substitute_once();
    const QString family = QStringLiteral("Segoe UI");
    QFont everywhere = QApplication::font();
    everywhere.setFamily(family);
    // The application's font first: setting it drops the fonts of classes.
    QApplication::setFont(everywhere);
    for (const char* menus : {"QMenuBar", "QMenu"}) {
        QFont f = QApplication::font(menus);
        f.setFamily(family);
        QApplication::setFont(f, menus);
    }
#endif
}

QFont ui_font(int point_size, bool bold, bool italic) {
    QFont f = font_of(QStringLiteral("Segoe UI"), point_size);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QFont mono_font(int point_size) {
    return font_of(QStringLiteral("Consolas"), point_size);
}

bool starts_with_symbol(const QString& text) {
    if (text.isEmpty())
        return false;
    const char32_t first = text.at(0).isHighSurrogate() && text.size() > 1
                               ? QChar::surrogateToUcs4(text.at(0), text.at(1))
                               : text.at(0).unicode();
    const QChar::Category c = QChar::category(first);
    return c == QChar::Symbol_Other || c == QChar::Symbol_Math;
}

int width_in_chars(const QFont& font, int chars) {
    return QFontMetrics(font).horizontalAdvance(QLatin1Char('0')) * chars;
}

void style_widget(QWidget* widget, const QString& name, const QString& declarations) {
    widget->setObjectName(name);
    widget->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(name, declarations));
}

QString labelled_frame_sheet(const QString& name, const QString& background,
                             const QString& title_colour, const QFont& title_font) {
    // The frame line runs through the middle of the title; the contents start
    // below the title.
    const int half_title = QFontMetrics(title_font).height() / 2;
    return QStringLiteral("#%1 { background-color: %2;"
                          " border: 2px groove #3c3c42; margin-top: %4px; padding-top: %4px; }"
                          "#%1::title { subcontrol-origin: margin; subcontrol-position: top left;"
                          " left: 8px; color: %3; background-color: %2; }")
        .arg(name, background, title_colour, QString::number(half_title));
}

namespace {

// Keeps a labelled frame's style sheet in step with its title font: the frame
// line runs through the middle of the title, so a smaller title (a window
// shrunk to fit its screen) moves the line and the contents up.
class FrameSheetKeeper : public QObject {
public:
    FrameSheetKeeper(QGroupBox* box, QString background, QString title_colour)
        : QObject(box), box_(box), background_(std::move(background)),
          title_colour_(std::move(title_colour)) {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && event->type() == QEvent::FontChange) {
            const QString sheet =
                labelled_frame_sheet(box_->objectName(), background_, title_colour_, box_->font());
            if (sheet != box_->styleSheet()) {
                box_->setStyleSheet(sheet);
                settle_frame_margins(box_);
            }
        }
        return false;
    }

private:
    QGroupBox* box_;
    QString background_, title_colour_;
};

} // namespace

void style_labelled_frame(QGroupBox* box, const QString& name, const QString& background,
                          const QString& title_colour, const QFont& title_font) {
    box->setObjectName(name);
    box->setFont(title_font);
    box->setStyleSheet(labelled_frame_sheet(name, background, title_colour, title_font));
    settle_frame_margins(box);
    new FrameSheetKeeper(box, background, title_colour);
}

// A group box works out the room its border and title take when its style
// changes. Inside a parent that has a style sheet of its own, that happens
// before the box's own rules are read, so it keeps the platform style's room
// (3 pixels at each side, not the 2 of the border); once polished, a second
// style change gives the room of the box's own rules.
void settle_frame_margins(QGroupBox* box) {
    box->ensurePolished();
    QEvent style_change(QEvent::StyleChange);
    QCoreApplication::sendEvent(box, &style_change);
}

QString dark_popup_rules() {
    return QStringLiteral(
        "QMenu { background-color: #2d2d2d; color: #ffffff; border: 1px solid #444448; }"
        "QMenu::item { padding: 3px 20px 3px 20px; background-color: transparent; }"
        "QMenu::item:selected { background-color: #005577; }"
        "QMenu::item:disabled { color: #77777c; }"
        "QMenu::separator { height: 1px; background-color: #444448; margin: 3px 6px; }"
        "QAbstractItemView { background-color: #1c1c20; color: #ffffff;"
        " border: 1px solid #444448; selection-background-color: #005577;"
        " selection-color: #ffffff; outline: none; }");
}

QString dark_message_box_sheet() {
    return QStringLiteral("QMessageBox { background-color: #222224; }"
                          "QMessageBox QLabel { color: #ffffff; background-color: transparent; }"
                          "QMessageBox QPushButton { background-color: #3a3a3e; color: #ffffff;"
                          " border: 2px outset #3a3a3e; padding: 3px 14px; min-width: 60px; }"
                          "QMessageBox QPushButton:pressed { border-style: inset; }"
                          "QMessageBox QPushButton:focus { border: 2px solid #00d4ff; }");
}

QString dark_file_dialog_sheet() {
    return QStringLiteral(
               "QFileDialog { background-color: #222224; }"
               "QFileDialog QWidget { color: #ffffff; }"
               "QFileDialog QLabel { background-color: transparent; }"
               "QFileDialog QLineEdit, QFileDialog QComboBox {"
               " background-color: #0e0e10; color: #ffffff; border: 1px solid #444448;"
               " padding: 2px 4px; selection-background-color: #005577; }"
               "QFileDialog QLineEdit:focus, QFileDialog QComboBox:focus {"
               " border-color: #00d4ff; }"
               "QFileDialog QPushButton { background-color: #3a3a3e; color: #ffffff;"
               " border: 2px outset #3a3a3e; padding: 3px 14px; min-width: 60px; }"
               "QFileDialog QPushButton:pressed { border-style: inset; }"
               "QFileDialog QPushButton:focus { border: 2px solid #00d4ff; }"
               "QFileDialog QPushButton:disabled { color: #77777c; }"
               "QFileDialog QToolButton { background-color: #2d2d32; border: 1px solid #444448;"
               " padding: 2px; }"
               "QFileDialog QToolButton:focus { border-color: #00d4ff; }"
               "QFileDialog QHeaderView::section { background-color: #2d2d32; color: #ffffff;"
               " border: none; border-right: 1px solid #444448; padding: 2px 6px; }"
               "QFileDialog QAbstractItemView { background-color: #121214; color: #ffffff;"
               " alternate-background-color: #18181b; border: 1px solid #444448;"
               " selection-background-color: #005577; selection-color: #ffffff; }"
               "QFileDialog QAbstractItemView:focus { border-color: #00d4ff; }"
               "QFileDialog QSplitter::handle { background-color: #222224; }") +
           dark_popup_rules();
}

QPushButton* make_button(const QString& text, const ButtonLook& look, QWidget* parent) {
    auto* b = new SymbolButton(text, parent);
    b->setFont(ui_font(look.point_size, look.bold));
    set_button_colours(b, look.background, look.foreground);
    b->set_width_chars(look.width_chars);
    // Tab and a click give it the focus, which its frame shows (focus rule
    // below); Space and Return then press it.
    b->setFocusPolicy(Qt::StrongFocus);
    press_on_return(b);
    return b;
}

void set_button_colours(QPushButton* button, const QString& background, const QString& foreground) {
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2;"
                                         " border: 2px outset %1; padding: 2px 3px; }"
                                         "QPushButton:pressed { border-style: inset; }"
                                         "QPushButton:focus { border: 2px solid %3; }")
                              .arg(background, foreground, FOCUS_FRAME_COLOUR));
}

} // namespace tvc
