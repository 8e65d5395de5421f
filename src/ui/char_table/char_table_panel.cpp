#include "ui/char_table/char_table_panel.h"

#include <QEvent>
#include <QMouseEvent>

namespace tvc {

CharTablePanel::CharTablePanel(QWidget* parent) : QGroupBox(parent), char_grid_frame(new QWidget(this)) {}

void CharTablePanel::update_char_grid(const FontData&, Rgb, int selected_slot) {
    selected_slot_ = selected_slot;
}

void CharTablePanel::refresh_single_char_thumbnail(int, const Glyph&, Rgb) {}

void CharTablePanel::move_selection_highlight(int, int new_slot) { selected_slot_ = new_slot; }

int CharTablePanel::button_count() const { return static_cast<int>(char_buttons.size()); }

bool CharTablePanel::eventFilter(QObject* watched, QEvent* event) {
    return QGroupBox::eventFilter(watched, event);
}

void CharTablePanel::on_char_btn_press(const QMouseEvent&, int) {}
void CharTablePanel::on_char_btn_motion(const QMouseEvent&) {}
void CharTablePanel::on_char_btn_release(const QMouseEvent&) {}

} // namespace tvc
