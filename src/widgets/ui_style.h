#pragma once
// The few styling helpers every panel of the window shares: the typefaces with
// their stand-ins, widths counted in characters, and the coloured push buttons.

#include <QFont>
#include <QString>
#include <QStringList>

class QGroupBox;
class QPushButton;
class QWidget;

namespace tvc {

// "Segoe UI" and "Consolas" are Windows typefaces; where one is missing Qt
// uses a fixed list of stand-ins (DejaVu Sans, DejaVu Sans Mono ...), also
// for fonts asked for by family name alone. No typeface is looked for by
// listing the installed ones. Safe to call repeatedly; the fonts below call
// it themselves.
void install_font_substitutions();

// On Windows, gives the application and its menus "Segoe UI" (or its
// stand-in) at the sizes the system gives them. The system names its own
// interface typeface, and where that is not installed GDI draws with the
// first face it finds, often a serif: Wine's settings name Tahoma, which a
// Wine without its own fonts lacks. Windows 10 and 11 name Segoe UI
// themselves. Elsewhere the desktop's fonts stay. Call it before the first
// widget is built.
void use_ui_face_for_application();

// "Segoe UI" at a point size, or its stand-in.
QFont ui_font(int point_size, bool bold = false, bool italic = false);

// "Consolas" at a point size, or its stand-in.
QFont mono_font(int point_size);

// True when the text opens with a pictograph or arrow (category So or Sm).
bool starts_with_symbol(const QString& text);

// Pixels of `chars` characters of the font, a character counted as wide as
// the digit zero, the usual measure of a width given in characters.
int width_in_chars(const QFont& font, int chars);

// Gives one widget a style sheet that reaches no child: the rule is keyed on
// the object name, which is set to `name`.
void style_widget(QWidget* widget, const QString& name, const QString& declarations);

// The style sheet of a labelled frame in the window's style: its background
// reaches under the title, which sits on the frame line in its own colour.
// A panel that styles its children as well appends its own rules to it.
QString labelled_frame_sheet(const QString& name, const QString& background,
                             const QString& title_colour, const QFont& title_font);

// Names the box, gives it the title font and labelled_frame_sheet(), and
// keeps the sheet in step with later changes of the box's font.
void style_labelled_frame(QGroupBox* box, const QString& name, const QString& background,
                          const QString& title_colour, const QFont& title_font);

// Makes a labelled frame's contents start right inside its border and below
// its title, as its style sheet says; call it after setting the sheet. Its
// layout's margins are then the frame's inner margins.
void settle_frame_margins(QGroupBox* box);

// Style sheet rules that give the pop-ups a widget opens (a drop-down's list,
// a text field's context menu) the window's dark colours; appended to the
// widget's own sheet, they reach the pop-ups it owns.
QString dark_popup_rules();

// The style sheet of a message box in the window's dark colours.
QString dark_message_box_sheet();

// The style sheet of Qt's own file dialog in the window's dark colours: its
// lists, fields, buttons and pop-ups.
QString dark_file_dialog_sheet();

struct ButtonLook {
    QString background;
    QString foreground;
    int point_size = 8;
    bool bold = true;
    int width_chars = 0; // 0: as wide as its text
};

// The frame of a control that has the keyboard focus, the same in every
// panel (the text field and the palette list use it too).
inline const QString FOCUS_FRAME_COLOUR = QStringLiteral("#00d4ff");

// A raised push button in its own colours, width_chars wide where its text
// fits (SymbolButton::set_width_chars); an opening pictograph is drawn from
// the program's pictures. It takes the keyboard focus from Tab and from a
// click, shows it as a frame in FOCUS_FRAME_COLOUR, and Space, Return and
// Enter press it.
QPushButton* make_button(const QString& text, const ButtonLook& look, QWidget* parent);

// Recolours a button made by make_button.
void set_button_colours(QPushButton* button, const QString& background, const QString& foreground);

} // namespace tvc
