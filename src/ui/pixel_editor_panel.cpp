/*
 * Builds the panel around the pixel grid of one character: a label naming the selected slot, the
 * canvas, three groups of edit buttons and a hint, stacked in one column. What to display comes in
 * through show_selection(), show_glyph() and set_cell_size(), which hand it straight to the label
 * or the canvas. What the user does on the canvas goes out again as the panel's own signals, so an
 * edit becomes visible only when a glyph is handed back in. The buttons are only created and named
 * here; their clicks are connected elsewhere.
 */
#include "ui/pixel_editor_panel.h"

#include "model/slot_tables.h"
#include "ui/pixel_canvas.h"
#include "widgets/pictograph_label.h"
#include "widgets/ui_style.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace tvc {

// Slots below FIRST_HUN_SLOT follow ASCII order from the space on, so the code is the slot plus
// 32: slot 33 reads "ASCII [65]". From FIRST_HUN_SLOT on that sum would mean nothing, and a
// description takes its place. The slot indexes SLOT_NAMES unchecked, so the caller must pass a
// valid one.
QString selection_label_text(int slot) {
    // Both texts fill their places with one arg() call of several strings, which replaces them in
    // a single pass; a "%" inside a slot's name is therefore never read as a place marker.
    if (slot < FIRST_HUN_SLOT)
        return QStringLiteral("Kiválasztva: Slot [%1] / ASCII [%2] '%3'")
            .arg(QString::number(slot), QString::number(slot + 32), SLOT_NAMES[slot]);
    return QStringLiteral("Kiválasztva: Slot [%1] '%2' (%3)")
        .arg(QString::number(slot), SLOT_NAMES[slot], hun_description(slot));
}

namespace {

// The parent owns the returned frame, so nobody deletes it by hand.
QFrame* plain_frame(const QString& name, const QString& background, QWidget* parent) {
    auto* f = new QFrame(parent);
    style_widget(f, name, QStringLiteral("background-color: %1;").arg(background));
    return f;
}

} // namespace

// The label starts on SLOT_CAPITAL_A and the canvas on an empty glyph; both hold until the first
// show_selection() and show_glyph().
PixelEditorPanel::PixelEditorPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("  Karakter Szerkesztő (8x8 Pixel Rács)  "), parent) {
    style_labelled_frame(this, QStringLiteral("left_frame"), QStringLiteral("#222224"),
                         QStringLiteral("#00ff99"), ui_font(10, true));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 6, 10, 6);
    // With no spacing from the layout, the gaps come from the addSpacing() calls, such as 6 + 2 =
    // 8 pixels under the label. A value set here would come on top of them.
    column->setSpacing(0);

    lbl_selected_char = new QLabel(selection_label_text(SLOT_CAPITAL_A), this);
    lbl_selected_char->setFont(ui_font(12, true));
    lbl_selected_char->setAlignment(Qt::AlignCenter);
    style_widget(lbl_selected_char, QStringLiteral("lbl_selected_char"),
                 QStringLiteral("background-color: #161618; color: #ffdd00;"
                                " border: 2px ridge #3c3c42; padding: 4px 0px;"));
    column->addWidget(lbl_selected_char);
    column->addSpacing(6 + 2);

    QFrame* pixel_canvas_border =
        plain_frame(QStringLiteral("pixel_canvas_border"), QStringLiteral("#444448"), this);
    // The visible border is the frame's own background, showing through this 2-pixel margin: 280
    // pixels of canvas make a frame 284 wide. The frame is added centred so that it keeps that
    // size; stretched over the column, it would show broad bars beside the grid.
    auto* ring = new QVBoxLayout(pixel_canvas_border);
    ring->setContentsMargins(2, 2, 2, 2);
    pixel_canvas = new PixelCanvas(pixel_canvas_border);
    pixel_canvas->setObjectName(QStringLiteral("pixel_canvas"));
    ring->addWidget(pixel_canvas);
    column->addWidget(pixel_canvas_border, 0, Qt::AlignHCenter);
    column->addSpacing(2 + 6);

    column->addWidget(build_toolbar());
    column->addSpacing(2 + 4);

    column->addWidget(build_dpad(), 0, Qt::AlignHCenter);
    column->addSpacing(4 + 3);

    column->addWidget(build_align_box());
    column->addSpacing(2 + 3);

    const QString hint = QStringLiteral("💡 Tipp: Az 🅰 Alapbetű gomb átmásolja az A-t az Á-ba,\n"
                                        "e-t az é-be stb. A nyilak körkörösen eltolnak.");
    auto* lbl_hint = new PictographLabel(hint, this);
    lbl_hint->setFont(ui_font(8, false, true));
    lbl_hint->setAlignment(Qt::AlignCenter);
    style_widget(lbl_hint, QStringLiteral("lbl_hint"),
                 QStringLiteral("background-color: #1b1b1e; color: #00d4ff; padding: 4px 0px;"));
    column->addWidget(lbl_hint);
    // Takes the spare height of a tall window, so that the rows above stay together at the top.
    column->addStretch(1);

    // Signals are joined to signals, without a slot between. These direct connections keep the
    // canvas's order: stroke_started arrives before the pixel request of the same press, which
    // lets a receiver treat a whole drag as one edit.
    connect(pixel_canvas, &PixelCanvas::stroke_started, this, &PixelEditorPanel::stroke_started);
    connect(pixel_canvas, &PixelCanvas::stroke_finished, this, &PixelEditorPanel::stroke_finished);
    connect(pixel_canvas, &PixelCanvas::pixel_toggle_requested, this,
            &PixelEditorPanel::pixel_toggle_requested);
    connect(pixel_canvas, &PixelCanvas::pixel_set_requested, this,
            &PixelEditorPanel::pixel_set_requested);
}

// Changes the text alone; the pixels of the new slot need a show_glyph() call as well.
void PixelEditorPanel::show_selection(int slot) {
    lbl_selected_char->setText(selection_label_text(slot));
}

void PixelEditorPanel::show_glyph(const Glyph& glyph, const QColor& lit) {
    pixel_canvas->show_glyph(glyph, lit);
}

// Resizes the canvas only, and the border follows through its layout: cells of 20 pixels give a
// grid of 160 and a frame of 164. Buttons and fonts keep their sizes.
void PixelEditorPanel::set_cell_size(int pixels) {
    pixel_canvas->set_cell(pixels);
}

// Every button gets the object name by which the editor's table of edit
// commands finds it (btn_undo, ...).
QFrame* PixelEditorPanel::build_toolbar() {
    QFrame* tool_frame1 =
        plain_frame(QStringLiteral("tool_frame1"), QStringLiteral("#222224"), this);
    auto* row = new QHBoxLayout(tool_frame1);
    row->setContentsMargins(1, 0, 1, 0);
    row->setSpacing(2);
    // Names and colours pass through QLatin1String and must stay plain ASCII; the labels, with
    // their accents and pictographs, need QStringLiteral.
    const auto add = [&](const char* name, const QString& text, const char* bg, const char* fg,
                         int width) {
        QPushButton* b =
            make_button(text, {QLatin1String(bg), QLatin1String(fg), 8, true, width}, tool_frame1);
        b->setObjectName(QLatin1String(name));
        row->addWidget(b);
    };
    add("btn_undo", QStringLiteral("↩ Undo"), "#8a3030", "#ffffff", 6);
    add("btn_redo", QStringLiteral("↪ Redo"), "#30508a", "#ffffff", 6);
    add("btn_invert", QStringLiteral("☯ Invert"), "#3a3a3e", "#ffffff", 6);
    add("btn_copy", QStringLiteral("📋 Másol"), "#3a3a3e", "#ffffff", 6);
    add("btn_paste", QStringLiteral("📥 Beilleszt"), "#3a3a3e", "#ffffff", 7);
    add("btn_clear", QStringLiteral("🗑 Töröl"), "#5a2a2a", "#ffaaaa", 6);
    row->addStretch(1);
    return tool_frame1;
}

QFrame* PixelEditorPanel::build_dpad() {
    QFrame* dpad_frame = plain_frame(QStringLiteral("dpad_frame"), QStringLiteral("#222224"), this);
    auto* grid = new QGridLayout(dpad_frame);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(4);
    const auto add = [&](const char* name, int row, int col, const QString& text, const char* bg,
                         const char* fg, int points, bool bold, int width) {
        QPushButton* b = make_button(
            text, {QLatin1String(bg), QLatin1String(fg), points, bold, width}, dpad_frame);
        b->setObjectName(QLatin1String(name));
        grid->addWidget(b, row, col, Qt::AlignHCenter);
    };
    // The four shifts form a cross around the centring button, each on the side it moves towards,
    // and the corners take the other commands. Two buttons carry the same down arrow:
    // btn_align_bottom in the corner and btn_down below the centre.
    add("btn_mirror_h", 0, 0, QStringLiteral("↔ Vízsz."), "#2d2d32", "#cccccc", 8, false, 8);
    add("btn_up", 0, 1, QStringLiteral("⬆ Fel"), "#3a3a42", "#ffffff", 9, true, 9);
    add("btn_mirror_v", 0, 2, QStringLiteral("↕ Függ."), "#2d2d32", "#cccccc", 8, false, 8);
    add("btn_left", 1, 0, QStringLiteral("⬅ Balra"), "#3a3a42", "#ffffff", 9, true, 8);
    add("btn_center", 1, 1, QStringLiteral("✛ Középre"), "#006677", "#ffffff", 9, true, 9);
    add("btn_right", 1, 2, QStringLiteral("➡ Jobbra"), "#3a3a42", "#ffffff", 9, true, 8);
    add("btn_align_bottom", 2, 0, QStringLiteral("⬇ Alulra"), "#2a5a5a", "#00ffcc", 8, true, 8);
    add("btn_down", 2, 1, QStringLiteral("⬇ Le"), "#3a3a42", "#ffffff", 9, true, 9);
    add("btn_base_letter", 2, 2, QStringLiteral("🅰 Alapbetű"), "#665500", "#ffff33", 8, true, 8);
    return dpad_frame;
}

QGroupBox* PixelEditorPanel::build_align_box() {
    auto* align_box =
        new QGroupBox(QStringLiteral("  Alapvonalhoz Igazítás (Aljára Csúsztatás)  "), this);
    style_labelled_frame(align_box, QStringLiteral("align_box"), QStringLiteral("#1c1c20"),
                         QStringLiteral("#00ffff"), ui_font(8, true));
    // The box's inner margin plus 1 px above and below each row.
    auto* rows = new QVBoxLayout(align_box);
    rows->setContentsMargins(4, 3 + 1, 4, 3 + 1);
    rows->setSpacing(1 + 1);

    // Returns the frame along with its layout, because add() needs the first as the button's
    // parent and the second to place it.
    const auto row_frame = [&](const QString& name) {
        QFrame* f = plain_frame(name, QStringLiteral("#1c1c20"), align_box);
        auto* layout = new QHBoxLayout(f);
        layout->setContentsMargins(1, 0, 1, 0);
        layout->setSpacing(2);
        rows->addWidget(f);
        return std::pair{f, layout};
    };
    const auto add = [&](const char* name, QHBoxLayout* layout, QWidget* row, const QString& text,
                         const char* bg, const char* fg) {
        QPushButton* b = make_button(text, {QLatin1String(bg), QLatin1String(fg), 8, true, 0}, row);
        b->setObjectName(QLatin1String(name));
        layout->addWidget(b, 1);
        return b;
    };

    auto [row1, layout1] = row_frame(QStringLiteral("align_row1"));
    QPushButton* btn_align_lower =
        add("btn_align_lower", layout1, row1, QStringLiteral("⏬ Kisbetűk Alulra (a-z, á-ű)"),
            "#005544", "#66ffff");
    QPushButton* btn_align_upper =
        add("btn_align_upper", layout1, row1, QStringLiteral("⏬ Nagybetűk Alulra (A-Z, Á-Ű)"),
            "#004455", "#ffdd66");
    // The two share the row equally: from the same natural width, equal
    // stretch gives each the same half of the room beyond it.
    const int half =
        std::max(btn_align_lower->sizeHint().width(), btn_align_upper->sizeHint().width());
    // Natural widths of 180 and 200 give both buttons a minimum of 200. It is measured once, so a
    // label changed later would need measuring again, and a longer one also raises the least width
    // of the whole panel.
    btn_align_lower->setMinimumWidth(half);
    btn_align_upper->setMinimumWidth(half);

    auto [row2, layout2] = row_frame(QStringLiteral("align_row2"));
    // Alone in its row, this button takes the full width through the stretch that add() gives.
    add("btn_align_all", layout2, row2, QStringLiteral("⏬ MINDEN Karakter Alulra (0..127)"),
        "#2a4455", "#ffffff");
    return align_box;
}

} // namespace tvc
