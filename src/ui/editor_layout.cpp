// The window's layout, top to bottom: menu bar, top info bar, the main
// container with the pixel editor and the character table, the scroller panel
// and the status line; and the sizes of its panels at a scale.

#include "ui/font_editor.h"

#include "scroller/scroller_panel.h"
#include "ui/char_table/char_table_panel.h"
#include "ui/pixel_canvas.h"
#include "ui/pixel_editor_panel.h"
#include "widgets/elided_label.h"
#include "widgets/pictograph_label.h"
#include "widgets/ui_style.h"
#include "widgets/window_scale.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

namespace tvc {

namespace {

// Adds `widget` to the column with room on its left and right.
void add_with_side_margins(QVBoxLayout* column, QWidget* widget, int side, int stretch = 0) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(side, 0, side, 0);
    row->addWidget(widget);
    column->addLayout(row, stretch);
}

void style_info_label(QLabel* label, const QString& name, const QFont& font, const char* colour) {
    label->setObjectName(name);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("QLabel { background-color: #101014; color: %1; }")
                             .arg(QLatin1String(colour)));
}

QLabel* info_label(const QString& name, const QString& text, const QFont& font, const char* colour,
                   QWidget* parent) {
    auto* label = new PictographLabel(text, parent);
    style_info_label(label, name, font, colour);
    return label;
}

} // namespace

void TVCFontEditor::build_ui() {
    build_menus();

    // The window's own background (#181818) shows through the central widget
    // and the main container: neither has a style sheet, which every widget
    // inside them would pay for (ScrollerPanel and the others style their own).
    auto* central = new QWidget(root_);
    central->setObjectName(QStringLiteral("central"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    column->addSpacing(4);
    add_with_side_margins(column, build_top_info_bar(central), 8);
    column->addSpacing(2 + 2);

    add_with_side_margins(column, build_main_container(central), 8, 1);
    column->addSpacing(2);

    scroller = new ScrollerPanel(model_.font_data(), current_palette(), central);
    add_with_side_margins(column, scroller, 8);
    column->addSpacing(2);

    lbl_status = new QLabel(QStringLiteral(" [Kész] Betöltésre kész."), central);
    lbl_status->setFont(ui_font(9));
    lbl_status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    style_widget(lbl_status, QStringLiteral("lbl_status"),
                 QStringLiteral("background-color: #0e0e10; color: #aaaaaa; padding: 2px 6px;"));
    column->addWidget(lbl_status);

    root_->setCentralWidget(central);
    remember_normal_fonts(central);
    connect_panels();
}

// Every font of the panels follows the scale from its normal size, and the
// spaces between them and the pixel grid's cells shrink with them.
void TVCFontEditor::apply_scale(const WindowScale& scale) {
    apply_font_scale(root_->centralWidget(), scale);
    apply_spacing_scale(root_->centralWidget(), scale);
    left_frame->set_cell_size(scale.cell(PixelCanvas::CELL));
}

QFrame* TVCFontEditor::build_top_info_bar(QWidget* parent) {
    auto* top_info_bar = new QFrame(parent);
    style_widget(top_info_bar, QStringLiteral("top_info_bar"),
                 QStringLiteral("background-color: #101014; border: 1px ridge #3a3a3e;"));
    auto* row = new QHBoxLayout(top_info_bar);
    row->setContentsMargins(12, 5, 12, 5);
    row->setSpacing(0);

    const QString caption = QStringLiteral("📁 BETÖLTÖTT BETŰKÉSZLET:");
    QLabel* lbl_loaded_caption = info_label(QStringLiteral("lbl_loaded_caption"), caption,
                                            ui_font(9, true), "#888899", top_info_bar);
    // A long name gives up its middle, never the byte count beside it.
    lbl_loaded_font = new ElidedLabel(QStringLiteral("TVC_Original_hun.fnt"), top_info_bar);
    style_info_label(lbl_loaded_font, QStringLiteral("lbl_loaded_font"), ui_font(11, true),
                     "#00ffcc");
    lbl_loaded_info =
        info_label(QStringLiteral("lbl_loaded_info"), QStringLiteral("(1024 bájt, 128 karakter)"),
                   ui_font(9), "#ffdd00", top_info_bar);
    row->addWidget(lbl_loaded_caption);
    row->addSpacing(6);
    row->addWidget(lbl_loaded_font);
    row->addSpacing(10);
    row->addWidget(lbl_loaded_info);
    row->addStretch(1);
    return top_info_bar;
}

QFrame* TVCFontEditor::build_main_container(QWidget* parent) {
    auto* main_container = new QFrame(parent);
    main_container->setObjectName(QStringLiteral("main_container"));
    auto* row = new QHBoxLayout(main_container);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    left_frame = new PixelEditorPanel(main_container);
    row->addWidget(left_frame);
    row->addSpacing(6);

    char_table = new CharTablePanel(main_container);
    row->addWidget(char_table, 1);
    return main_container;
}

} // namespace tvc
