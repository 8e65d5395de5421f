#include "ui/char_table/char_table_panel.h"

#include "model/slot_tables.h"
#include "ui/char_table/char_button.h"
#include "ui/char_table/char_table_keys.h"
#include "ui/char_table/char_table_style.h"
#include "ui/char_table/char_thumbnail.h"
#include "widgets/ui_style.h"
#include "widgets/window_scale.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPalette>
#include <QVBoxLayout>
#include <QVariant>

#include <cstdlib>

namespace tvc {

namespace {

constexpr int TABLE_COLUMNS = 12;
constexpr int TABLE_ROWS = (GLYPH_COUNT + TABLE_COLUMNS - 1) / TABLE_COLUMNS; // 11
// A press that moves no further than this in x and in y stays a click.
constexpr int DRAG_THRESHOLD = 6;
// The title's room: it starts this far in from the panel's left edge (the
// style sheet's "left"), and ends at least TITLE_SPARE pixels before the inner
// edge of the frame's right border line.
constexpr int TITLE_LEFT = 8;
constexpr int FRAME_BORDER = 2;
constexpr int TITLE_SPARE = 4;
const QColor GRID_BACKGROUND(0x12, 0x12, 0x14);

QString button_label(int slot) {
    if (slot == 0)
        return QStringLiteral("SPC");
    // A lone '&' would be read as a mnemonic marker and vanish.
    QString label = SLOT_NAMES[slot];
    return label.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

CharTablePanel::CharTablePanel(QWidget* parent)
    : QGroupBox(QStringLiteral("  Karaktertábla (12 Karakter / Sor, 128 Karakter: Standard "
                               "ASCII + Ékezetek + Ikonok)  "),
                parent) {
    setObjectName(QStringLiteral("char_table_panel"));
    setFont(ui_font(10, true));
    title_points_ = font().pointSize();

    // Made first, so that it lies beneath the grid area; clicks go through
    // it to the panel.
    border_ = new QGroupBox(title(), this);
    border_->setObjectName(QStringLiteral("char_table_border"));
    border_->setAttribute(Qt::WA_TransparentForMouseEvents);
    leave_font_to_parent(border_);
    border_->setStyleSheet(char_table_style_sheet(font()));
    settle_frame_margins(border_);
    setContentsMargins(border_->contentsMargins());

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("char_grid_frame"));
    QPalette grid_colours = frame->palette();
    grid_colours.setColor(QPalette::Window, GRID_BACKGROUND);
    frame->setPalette(grid_colours);
    frame->setAutoFillBackground(true);
    char_grid_frame = frame;

    // The frame's own inner margin (6 / 4) plus the grid area's 2 px of space.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6 + 2, 4 + 2, 6 + 2, 4 + 2);
    outer->addWidget(char_grid_frame);

    // 1 px of free space on every side of each button: 1 px at the edge of
    // the area and 2 px between neighbours.
    grid_ = new QGridLayout(char_grid_frame);
    grid_->setContentsMargins(1, 1, 1, 1);
    grid_->setSpacing(2);
    for (int c = 0; c < TABLE_COLUMNS; ++c)
        grid_->setColumnStretch(c, 1);
    for (int r = 0; r < TABLE_ROWS; ++r)
        grid_->setRowStretch(r, 1);

    auto* keys = new CharTableKeys(*this);
    connect(keys, &CharTableKeys::move_requested, this, &CharTablePanel::slot_pressed);
}

bool CharTablePanel::title_fits(const QFont& font) const {
    const int end = TITLE_LEFT + QFontMetrics(font).horizontalAdvance(title());
    return end + TITLE_SPARE <= width() - FRAME_BORDER;
}

void CharTablePanel::fit_title() {
    if (title_points_ <= 0)
        return;
    QFont f = font();
    f.setPointSize(title_points_);
    while (f.pointSize() > 1 && !title_fits(f))
        f.setPointSize(f.pointSize() - 1);
    if (f != font())
        setFont(f);
    const QString sheet = char_table_style_sheet(font());
    if (sheet != border_->styleSheet()) {
        border_->setStyleSheet(sheet);
        settle_frame_margins(border_);
    }
    setContentsMargins(border_->contentsMargins());
}

QSize CharTablePanel::minimumSizeHint() const {
    QSize least = QGroupBox::minimumSizeHint();
    if (layout())
        least.setWidth(layout()->totalMinimumSize().width());
    return least;
}

bool CharTablePanel::event(QEvent* event) {
    if (event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == SCALED_POINT_SIZE) {
        title_points_ = property(SCALED_POINT_SIZE).toInt();
        fit_title();
    }
    const bool handled = QGroupBox::event(event);
    if (border_ && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
        // A widget with a style sheet takes no font from a parent without
        // one: the frame's title is given the panel's.
        if (event->type() == QEvent::FontChange)
            border_->setFont(font());
        // QGroupBox gives itself the platform style's frame room on these;
        // the room is the drawn frame's.
        setContentsMargins(border_->contentsMargins());
    }
    return handled;
}

void CharTablePanel::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    border_->setGeometry(rect());
    fit_title();
}

// The labelled frame beneath the grid draws the whole panel.
void CharTablePanel::paintEvent(QPaintEvent*) {}

// The buttons are made once, at the first build; every later build rewrites
// their thumbnails and highlights in place, so a palette change or a load
// costs 128 small pictures and one repaint of the table rather than 128 new
// widgets. Only the thumbnails that change are drawn and repainted: all of
// them for a new ink, otherwise those of the glyphs that differ from the ones
// shown (none when start-up builds right after the loader's refresh).
void CharTablePanel::update_char_grid(const FontData& font, Rgb ink, int selected_slot) {
    // A rebuild in the middle of a drag (a full undo from the keyboard) ends
    // the gesture: its remaining events find no source and do nothing.
    if (drag_hover_idx)
        restore_look(*drag_hover_idx);
    drag_src_idx.reset();
    drag_hover_idx.reset();
    is_dragging = false;
    selected_slot_ = selected_slot;

    const bool first_build = char_buttons.empty();
    if (first_build)
        create_buttons();
    const bool new_ink = first_build || shown_ink_ != ink;
    for (int slot = 0; slot < GLYPH_COUNT; ++slot) {
        const Glyph glyph = glyph_at(font, slot);
        if (new_ink || glyph != glyph_at(shown_font_, slot))
            show_thumbnail(slot, glyph, ink);
    }
    shown_font_ = font;
    shown_ink_ = ink;
    for (int slot = 0; slot < GLYPH_COUNT; ++slot)
        button_at(slot)->set_look(slot == selected_slot ? CharButtonState::Selected
                                                        : CharButtonState::Normal);
}

void CharTablePanel::create_buttons() {
    const QFont label_font = ui_font(10, true);
    char_buttons.reserve(GLYPH_COUNT);
    char_images.resize(GLYPH_COUNT);
    for (int slot = 0; slot < GLYPH_COUNT; ++slot) {
        // Made without a parent and set up before the grid takes it: a font
        // set on a widget under the style sheets has the sheets matched for
        // it there and then, again at its polish.
        auto* b = new CharButton(button_label(slot), label_colour(slot), nullptr);
        b->setObjectName(QStringLiteral("char_btn_%1").arg(slot));
        b->setFont(label_font);
        b->setCursor(Qt::PointingHandCursor);
        // A press selects a slot; it should not pull keyboard focus away from
        // the scroll-text field.
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->installEventFilter(this);
        grid_->addWidget(b, slot / TABLE_COLUMNS, slot % TABLE_COLUMNS);

        char_buttons.push_back(b);
        btn_to_slot_map.emplace(b, slot);
    }
}

void CharTablePanel::show_thumbnail(int slot, const Glyph& glyph, Rgb ink) {
    char_images[slot] = make_char_thumbnail(glyph, ink);
    button_at(slot)->set_thumbnail(char_images[slot]);
}

void CharTablePanel::refresh_single_char_thumbnail(int idx, const Glyph& glyph, Rgb ink) {
    if (idx < 0 || idx >= button_count())
        return;
    show_thumbnail(idx, glyph, ink);
    set_glyph_at(shown_font_, idx, glyph);
    // A thumbnail in another ink leaves the table in no single ink: the next
    // full build redraws every thumbnail.
    if (shown_ink_ != ink)
        shown_ink_.reset();
}

void CharTablePanel::move_selection_highlight(int slot) {
    if (selected_slot_ != slot && selected_slot_ >= 0 && selected_slot_ < button_count())
        button_at(selected_slot_)->set_look(CharButtonState::Normal);
    selected_slot_ = slot;
    if (slot >= 0 && slot < button_count())
        button_at(slot)->set_look(CharButtonState::Selected);
}

CharButton* CharTablePanel::button_at(int slot) const {
    return static_cast<CharButton*>(char_buttons[static_cast<std::size_t>(slot)]);
}

std::optional<int> CharTablePanel::slot_of(const QWidget* button) const {
    const auto it = btn_to_slot_map.find(button);
    if (it == btn_to_slot_map.end())
        return std::nullopt;
    return it->second;
}

int CharTablePanel::button_count() const {
    return static_cast<int>(char_buttons.size());
}

// The buttons themselves do nothing on a click: the panel takes their left
// button events, so a press neither depresses the button nor triggers it.
bool CharTablePanel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QGroupBox::eventFilter(watched, event);
    const auto it = btn_to_slot_map.find(qobject_cast<QWidget*>(watched));
    if (it == btn_to_slot_map.end())
        return QGroupBox::eventFilter(watched, event);

    const auto& mouse = static_cast<const QMouseEvent&>(*event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse.button() != Qt::LeftButton)
            break;
        on_char_btn_press(mouse, it->second);
        return true;
    case QEvent::MouseButtonDblClick:
        // The second press of a double click has already arrived as a press.
        return mouse.button() == Qt::LeftButton;
    case QEvent::MouseMove:
        if (!(mouse.buttons() & Qt::LeftButton))
            break;
        on_char_btn_motion(mouse);
        return true;
    case QEvent::MouseButtonRelease:
        if (mouse.button() != Qt::LeftButton)
            break;
        on_char_btn_release(mouse);
        return true;
    default:
        break;
    }
    return QGroupBox::eventFilter(watched, event);
}

void CharTablePanel::on_char_btn_press(const QMouseEvent& event, int slot_idx) {
    // A gesture whose release never arrived (the grab was lost) must not leave
    // its drop target lit.
    if (drag_hover_idx)
        restore_look(*drag_hover_idx);
    drag_src_idx = slot_idx;
    drag_hover_idx.reset();
    is_dragging = false;
    const QPoint pos = event.globalPosition().toPoint();
    drag_start_x = pos.x();
    drag_start_y = pos.y();
    Q_EMIT slot_pressed(slot_idx);
}

// Motion and release arrive at the pressed button for the whole gesture, so
// the target is always found from the screen position.
void CharTablePanel::on_char_btn_motion(const QMouseEvent& event) {
    if (!drag_src_idx)
        return;
    const QPoint pos = event.globalPosition().toPoint();
    if (std::abs(pos.x() - drag_start_x) > DRAG_THRESHOLD ||
        std::abs(pos.y() - drag_start_y) > DRAG_THRESHOLD)
        is_dragging = true;
    if (!is_dragging)
        return;

    const std::optional<int> target = slot_at(pos);
    if (target == drag_hover_idx)
        return;
    if (drag_hover_idx)
        restore_look(*drag_hover_idx);
    drag_hover_idx = target;
    if (!target)
        return;
    button_at(*target)->set_look(CharButtonState::DropTarget);
    const int source = *drag_src_idx;
    Q_EMIT status_message(
        QStringLiteral("HÚZÁS: '%1' (Slot %2) ➔ '%3' (Slot %4) [Engedd el a megcseréléshez]")
            .arg(SLOT_NAMES[source], QString::number(source), SLOT_NAMES[*target],
                 QString::number(*target)));
}

void CharTablePanel::on_char_btn_release(const QMouseEvent& event) {
    if (drag_src_idx && is_dragging) {
        const std::optional<int> target = slot_at(event.globalPosition().toPoint());
        // The editor swaps at once and moves the selection to the target, so
        // the restore below already sees the new selection.
        if (target && *target != *drag_src_idx)
            Q_EMIT swap_requested(*drag_src_idx, *target);
        else
            Q_EMIT status_message(QStringLiteral("Húzás megszakítva."));
    }
    if (drag_hover_idx)
        restore_look(*drag_hover_idx);
    drag_src_idx.reset();
    drag_hover_idx.reset();
    is_dragging = false;
}

std::optional<int> CharTablePanel::slot_at(QPoint global_pos) const {
    for (const QWidget* w = QApplication::widgetAt(global_pos); w; w = w->parentWidget()) {
        const auto it = btn_to_slot_map.find(w);
        if (it != btn_to_slot_map.end())
            return it->second;
    }
    return std::nullopt;
}

void CharTablePanel::restore_look(int slot) {
    if (slot < 0 || slot >= button_count())
        return;
    button_at(slot)->set_look(slot == selected_slot_ ? CharButtonState::Selected
                                                     : CharButtonState::Normal);
}

} // namespace tvc
