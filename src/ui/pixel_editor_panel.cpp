#include "ui/pixel_editor_panel.h"

#include "model/slot_tables.h"
#include "ui/pixel_canvas.h"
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

QString selection_label_text(int slot) {
    if (slot < FIRST_HUN_SLOT)
        return QStringLiteral("Kiválasztva: Slot [%1] / ASCII [%2] '%3'")
            .arg(QString::number(slot), QString::number(slot + 32), SLOT_NAMES[slot]);
    return QStringLiteral("Kiválasztva: Slot [%1] '%2' (%3)")
        .arg(QString::number(slot), SLOT_NAMES[slot], hun_description(slot));
}

namespace {

QFrame* plain_frame(const QString& name, const QString& background, QWidget* parent) {
    auto* f = new QFrame(parent);
    style_widget(f, name, QStringLiteral("background-color: %1;").arg(background));
    return f;
}

} // namespace

PixelEditorPanel::PixelEditorPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("  Karakter Szerkesztő (8x8 Pixel Rács)  "), parent) {
    style_labelled_frame(this, QStringLiteral("left_frame"), QStringLiteral("#222224"),
                         QStringLiteral("#00ff99"), ui_font(10, true));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 6, 10, 6);
    column->setSpacing(0);

    lbl_selected_char = new QLabel(selection_label_text(SLOT_CAPITAL_A), this);
    lbl_selected_char->setFont(ui_font(12, true));
    lbl_selected_char->setAlignment(Qt::AlignCenter);
    style_widget(lbl_selected_char, QStringLiteral("lbl_selected_char"),
                 QStringLiteral("background-color: #161618; color: #ffdd00;"
                                " border: 2px ridge #3c3c42; padding: 4px 0px;"));
    column->addWidget(lbl_selected_char);
    column->addSpacing(6 + 2);

    pixel_canvas_border =
        plain_frame(QStringLiteral("pixel_canvas_border"), QStringLiteral("#444448"), this);
    auto* ring = new QVBoxLayout(pixel_canvas_border);
    ring->setContentsMargins(2, 2, 2, 2);
    pixel_canvas = new PixelCanvas(pixel_canvas_border);
    pixel_canvas->setObjectName(QStringLiteral("pixel_canvas"));
    ring->addWidget(pixel_canvas);
    column->addWidget(pixel_canvas_border, 0, Qt::AlignHCenter);
    column->addSpacing(2 + 6);

    build_toolbar();
    column->addWidget(tool_frame1);
    column->addSpacing(2 + 4);

    build_dpad();
    column->addWidget(dpad_frame, 0, Qt::AlignHCenter);
    column->addSpacing(4 + 3);

    build_align_box();
    column->addWidget(align_box);
    column->addSpacing(2 + 3);

    const QString hint = QStringLiteral("💡 Tipp: Az 🅰 Alapbetű gomb átmásolja az A-t az Á-ba,\n"
                                        "e-t az é-be stb. A nyilak körkörösen eltolnak.");
    lbl_hint = new QLabel(hint, this);
    lbl_hint->setFont(ui_font(8, false, true));
    lbl_hint->setAlignment(Qt::AlignCenter);
    style_widget(lbl_hint, QStringLiteral("lbl_hint"),
                 QStringLiteral("background-color: #1b1b1e; color: #00d4ff; padding: 4px 0px;"));
    column->addWidget(lbl_hint);
    column->addStretch(1);

    name_buttons();
    connect(pixel_canvas, &PixelCanvas::pixel_toggle_requested, this,
            &PixelEditorPanel::pixel_toggle_requested);
    connect(pixel_canvas, &PixelCanvas::pixel_set_requested, this,
            &PixelEditorPanel::pixel_set_requested);
}

void PixelEditorPanel::show_selection(int slot) {
    lbl_selected_char->setText(selection_label_text(slot));
}

void PixelEditorPanel::show_glyph(const Glyph& glyph, const QColor& lit) {
    pixel_canvas->show_glyph(glyph, lit);
}

// The buttons are found by these names, in the window's tests as elsewhere.
void PixelEditorPanel::name_buttons() {
    const std::pair<QPushButton*, const char*> names[] = {
        {btn_undo, "btn_undo"},
        {btn_invert, "btn_invert"},
        {btn_copy, "btn_copy"},
        {btn_paste, "btn_paste"},
        {btn_clear, "btn_clear"},
        {btn_mirror_h, "btn_mirror_h"},
        {btn_up, "btn_up"},
        {btn_mirror_v, "btn_mirror_v"},
        {btn_left, "btn_left"},
        {btn_center, "btn_center"},
        {btn_right, "btn_right"},
        {btn_align_bottom, "btn_align_bottom"},
        {btn_down, "btn_down"},
        {btn_base_letter, "btn_base_letter"},
        {btn_align_lower, "btn_align_lower"},
        {btn_align_upper, "btn_align_upper"},
        {btn_align_all, "btn_align_all"},
    };
    for (const auto& [button, name] : names)
        button->setObjectName(QLatin1String(name));
}

void PixelEditorPanel::build_toolbar() {
    tool_frame1 = plain_frame(QStringLiteral("tool_frame1"), QStringLiteral("#222224"), this);
    auto* row = new QHBoxLayout(tool_frame1);
    row->setContentsMargins(1, 0, 1, 0);
    row->setSpacing(2);
    const auto add = [&](const QString& text, const char* bg, const char* fg, int width) {
        QPushButton* b =
            make_button(text, {QLatin1String(bg), QLatin1String(fg), 8, true, width}, tool_frame1);
        row->addWidget(b);
        return b;
    };
    btn_undo = add(QStringLiteral("↩ Undo"), "#8a3030", "#ffffff", 6);
    btn_invert = add(QStringLiteral("☯ Invert"), "#3a3a3e", "#ffffff", 6);
    btn_copy = add(QStringLiteral("📋 Másol"), "#3a3a3e", "#ffffff", 6);
    btn_paste = add(QStringLiteral("📥 Beilleszt"), "#3a3a3e", "#ffffff", 7);
    btn_clear = add(QStringLiteral("🗑 Töröl"), "#5a2a2a", "#ffaaaa", 6);
    row->addStretch(1);
}

void PixelEditorPanel::build_dpad() {
    dpad_frame = plain_frame(QStringLiteral("dpad_frame"), QStringLiteral("#222224"), this);
    auto* grid = new QGridLayout(dpad_frame);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(4);
    const auto add = [&](int row, int col, const QString& text, const char* bg, const char* fg,
                         int points, bool bold, int width) {
        QPushButton* b = make_button(
            text, {QLatin1String(bg), QLatin1String(fg), points, bold, width}, dpad_frame);
        grid->addWidget(b, row, col, Qt::AlignHCenter);
        return b;
    };
    btn_mirror_h = add(0, 0, QStringLiteral("↔ Vízsz."), "#2d2d32", "#cccccc", 8, false, 8);
    btn_up = add(0, 1, QStringLiteral("⬆ Fel"), "#3a3a42", "#ffffff", 9, true, 9);
    btn_mirror_v = add(0, 2, QStringLiteral("↕ Függ."), "#2d2d32", "#cccccc", 8, false, 8);
    btn_left = add(1, 0, QStringLiteral("⬅ Balra"), "#3a3a42", "#ffffff", 9, true, 8);
    btn_center = add(1, 1, QStringLiteral("✛ Középre"), "#006677", "#ffffff", 9, true, 9);
    btn_right = add(1, 2, QStringLiteral("➡ Jobbra"), "#3a3a42", "#ffffff", 9, true, 8);
    btn_align_bottom = add(2, 0, QStringLiteral("⬇ Alulra"), "#2a5a5a", "#00ffcc", 8, true, 8);
    btn_down = add(2, 1, QStringLiteral("⬇ Le"), "#3a3a42", "#ffffff", 9, true, 9);
    btn_base_letter = add(2, 2, QStringLiteral("🅰 Alapbetű"), "#665500", "#ffff33", 8, true, 8);
}

void PixelEditorPanel::build_align_box() {
    align_box =
        new QGroupBox(QStringLiteral("  Alapvonalhoz Igazítás (Aljára Csúsztatás)  "), this);
    style_labelled_frame(align_box, QStringLiteral("align_box"), QStringLiteral("#1c1c20"),
                         QStringLiteral("#00ffff"), ui_font(8, true));
    // The box's inner margin plus 1 px above and below each row.
    auto* rows = new QVBoxLayout(align_box);
    rows->setContentsMargins(4, 3 + 1, 4, 3 + 1);
    rows->setSpacing(1 + 1);

    const auto row_frame = [&](const QString& name) {
        QFrame* f = plain_frame(name, QStringLiteral("#1c1c20"), align_box);
        auto* layout = new QHBoxLayout(f);
        layout->setContentsMargins(1, 0, 1, 0);
        layout->setSpacing(2);
        rows->addWidget(f);
        return std::pair{f, layout};
    };
    const auto add = [&](QHBoxLayout* layout, QWidget* row, const QString& text, const char* bg,
                         const char* fg) {
        QPushButton* b = make_button(text, {QLatin1String(bg), QLatin1String(fg), 8, true, 0}, row);
        layout->addWidget(b, 1);
        return b;
    };

    auto [row1, layout1] = row_frame(QStringLiteral("align_row1"));
    align_row1 = row1;
    btn_align_lower =
        add(layout1, row1, QStringLiteral("⏬ Kisbetűk Alulra (a-z, á-ű)"), "#005544", "#66ffff");
    btn_align_upper =
        add(layout1, row1, QStringLiteral("⏬ Nagybetűk Alulra (A-Z, Á-Ű)"), "#004455", "#ffdd66");
    // The two share the row equally: from the same natural width, equal
    // stretch gives each the same half of the room beyond it.
    const int half =
        std::max(btn_align_lower->sizeHint().width(), btn_align_upper->sizeHint().width());
    btn_align_lower->setMinimumWidth(half);
    btn_align_upper->setMinimumWidth(half);

    auto [row2, layout2] = row_frame(QStringLiteral("align_row2"));
    align_row2 = row2;
    btn_align_all = add(layout2, row2, QStringLiteral("⏬ MINDEN Karakter Alulra (0..127)"),
                        "#2a4455", "#ffffff");
}

} // namespace tvc
