#include "scroller_panel.h"

#include "model/palettes.h"
#include "scroller/scroll_canvas.h"
#include "scroller/scroller_frame.h"
#include "widgets/text_field.h"
#include "widgets/ui_style.h"

#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tvc {

namespace {

constexpr int TICK_MS = 20;

QString running_text() {
    return QString::fromUtf8("⏸ Megállítás");
}
QString stopped_text() {
    return QString::fromUtf8("▶ Indítás");
}

QLabel* make_label(const QString& text, bool bold, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(ui_font(9, bold));
    label->setStyleSheet(QStringLiteral("QLabel { color: #ffffff; background-color: #222224; }"));
    return label;
}

} // namespace

ScrollerPanel::ScrollerPanel(const FontData& font, const Palette& palette, QWidget* parent)
    : QGroupBox(parent), font_(font), palette_(palette), scroll_text_(default_scroll_text()),
      prepared_text_(scroll_text_), tick_timer_(this) {
    setTitle(QString::fromUtf8(
        "  Élő 4-Színű TVC Futószöveg Előnézet (Kérésre indítható szimuláció)  "));
    style_labelled_frame(this, QStringLiteral("scroller_panel"), QStringLiteral("#222224"),
                         QStringLiteral("#ffb700"), ui_font(10, true));

    build_controls();

    tick_timer_.setObjectName(QStringLiteral("scroller_timer"));
    tick_timer_.setSingleShot(true);
    connect(&tick_timer_, &QTimer::timeout, this, &ScrollerPanel::run_armed_ticks);
}

void ScrollerPanel::build_controls() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 4);
    column->setSpacing(0);

    scroll_canvas = new ScrollCanvas(this);
    scroll_canvas->setObjectName(QStringLiteral("scroll_canvas"));
    column->addSpacing(2);
    column->addWidget(scroll_canvas);
    column->addSpacing(2);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(0);
    column->addLayout(row);

    row->addWidget(make_label(QString::fromUtf8("Szöveg:"), true, this));
    row->addSpacing(4);

    // The text comes last: the field lays its text out again at each change
    // of its font and style, and the default text is long.
    auto* field = new TextField(QString(), this);
    txt_scroller_input = field;
    txt_scroller_input->setObjectName(QStringLiteral("txt_scroller_input"));
    txt_scroller_input->setFont(mono_font(10));
    field->set_cursor_colour(QColor(0xff, 0xff, 0xff));
    txt_scroller_input->setStyleSheet(
        QStringLiteral("QLineEdit { background-color: #0e0e10; color: #00ffcc;"
                       " border: 1px solid #444448; padding: 1px; }"
                       "QLineEdit:focus { border-color: #00d4ff; }") +
        dark_popup_rules());
    txt_scroller_input->setText(scroll_text_);
    // Show the text from its first character, not scrolled to its end.
    txt_scroller_input->setCursorPosition(0);
    txt_scroller_input->installEventFilter(this);
    // Every change of the text renders, also one without a key release (the
    // context menu's Delete, a middle-button paste).
    connect(txt_scroller_input, &QLineEdit::textChanged, this,
            &ScrollerPanel::on_scroll_text_change);
    row->addWidget(txt_scroller_input, 1);
    row->addSpacing(8);

    row->addWidget(make_label(QString::fromUtf8("Paletta:"), false, this));
    row->addSpacing(4);

    cmb_palette = new QComboBox(this);
    cmb_palette->setObjectName(QStringLiteral("cmb_palette"));
    cmb_palette->setFont(ui_font(9));
    // The sheet's style change builds the list's pop-up: given before the
    // entries, it builds an empty one. Not before the font, though: the list
    // then comes out 2 pixels narrower and taller.
    cmb_palette->setStyleSheet(
        QStringLiteral("QComboBox { background-color: #2d2d32; color: #ffffff;"
                       " border: 1px solid #444448; padding: 1px 6px; }"
                       "QComboBox:focus { border-color: #00d4ff; }") +
        dark_popup_rules());
    for (const Palette& p : TVC_PALETTES)
        cmb_palette->addItem(palette_display_name(p));
    cmb_palette->setCurrentIndex(
        std::max(0, cmb_palette->findText(palette_display_name(palette_))));
    cmb_palette->setMinimumContentsLength(28);
    cmb_palette->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // activated, not currentIndexChanged: choosing the current entry again
    // still asks for the redraws.
    connect(cmb_palette, &QComboBox::activated, this,
            [this](int index) { Q_EMIT palette_chosen(cmb_palette->itemText(index)); });
    row->addWidget(cmb_palette);
    row->addSpacing(8);

    btn_pause = make_button(
        stopped_text(), {QStringLiteral("#2a5a2a"), QStringLiteral("#ffffff"), 9, true, 10}, this);
    btn_pause->setObjectName(QStringLiteral("btn_pause"));
    connect(btn_pause, &QPushButton::clicked, this, &ScrollerPanel::toggle_scroller);
    row->addSpacing(2);
    row->addWidget(btn_pause);
    row->addSpacing(2);
}

void ScrollerPanel::show_button_state() {
    btn_pause->setText(is_scroll_running_ ? running_text() : stopped_text());
    set_button_colours(btn_pause,
                       is_scroll_running_ ? QStringLiteral("#7a3a2a") : QStringLiteral("#2a5a2a"),
                       QStringLiteral("#ffffff"));
}

void ScrollerPanel::render_scroller_frame(const FontData& font, const Palette& palette) {
    catch_up_ticks();
    font_ = font;
    palette_ = palette;
    render_between_ticks();
}

// A frame asked for between two ticks: the position is the one the ticks
// have reached, and the timer is armed again for the next tick that changes
// this frame (a new text changes where that is).
void ScrollerPanel::render_between_ticks() {
    render_current_frame();
    if (is_scroll_running_ && loop_started_)
        arm_timer();
}

// The frame is drawn into one of two kept pictures and compared with the one
// on screen: a frame that shows what is already shown needs no enlargement
// and no repaint. A new frame is enlarged into the kept photo, which the
// canvas shows without copying it.
void ScrollerPanel::render_current_frame() {
    rendered_x_ = scroll_x_;
    render_frame_into(next_frame_, prepared_text_, scroll_x_, palette_, font_);
    if (!scroller_photo_.isNull() && next_frame_ == frame_)
        return;
    frame_.swap(next_frame_);
    enlarge_frame_into(frame_, scroller_photo_);
    scroll_canvas->show_photo(scroller_photo_);
}

void ScrollerPanel::on_scroll_text_change() {
    catch_up_ticks();
    scroll_text_ = txt_scroller_input->text();
    if (scroll_text_ != prepared_text_.text())
        prepared_text_ = ScrollText(scroll_text_);
    render_between_ticks();
}

void ScrollerPanel::toggle_scroller() {
    if (is_scroll_running_)
        catch_up_ticks();
    is_scroll_running_ = !is_scroll_running_;
    show_button_state();
    Q_EMIT status_message(is_scroll_running_ ? QString::fromUtf8("Futószöveg elindítva.")
                                             : QString::fromUtf8("Futószöveg megállítva."));
    if (!is_scroll_running_)
        tick_timer_.stop();
    else if (loop_started_)
        start_ticks();
}

void ScrollerPanel::show_palette_choice(const QString& name) {
    const int index = cmb_palette->findText(name);
    if (index >= 0)
        cmb_palette->setCurrentIndex(index);
}

void ScrollerPanel::start_scroller_loop() {
    loop_started_ = true;
    if (is_scroll_running_)
        start_ticks();
}

// The ticks start counting now; the first comes one interval later.
void ScrollerPanel::start_ticks() {
    last_tick_ = std::chrono::steady_clock::now();
    arm_timer();
}

void ScrollerPanel::loop() {
    if (!is_scroll_running_)
        return;
    render_current_frame();
    scroll_x_ += scroll_speed_;
}

// The text moves one frame column every third tick, so two ticks in three
// would draw the frame that is already shown. Those ticks change nothing but
// the position, so the timer sleeps through them: it is armed for the first
// tick that shows something new, and when it fires, the ticks it stood for
// run at once, the last one rendering. The picture changes when it would
// have changed with a wake-up every 20 ms, and the window wakes a third as
// often. As with a tick that arms the next one after its work, a late
// wake-up delays the text rather than making it jump.
void ScrollerPanel::run_armed_ticks() {
    scroll_x_ += std::int64_t{scroll_speed_} * (ticks_armed_ - 1);
    loop();
    last_tick_ = std::chrono::steady_clock::now();
    arm_timer();
}

// Before anything else renders or the scroller stops, the ticks that have
// come since the last wake-up take their steps, so that the position is the
// one a tick every 20 ms would have reached. Fewer than the armed ticks have
// come, and none of them would have changed the picture.
void ScrollerPanel::catch_up_ticks() {
    if (!is_scroll_running_ || !tick_timer_.isActive())
        return;
    using namespace std::chrono;
    const auto since = steady_clock::now() - last_tick_;
    const int come = std::min<std::int64_t>(ticks_armed_ - 1, since / milliseconds(TICK_MS));
    if (come <= 0)
        return;
    scroll_x_ += std::int64_t{scroll_speed_} * come;
    ticks_armed_ -= come;
    last_tick_ += milliseconds(TICK_MS) * come;
}

// Counted from the last tick; a timer armed again after an edit keeps the
// rhythm of the ticks.
void ScrollerPanel::arm_timer() {
    using namespace std::chrono;
    ticks_armed_ = ticks_to_next_change();
    const auto due = last_tick_ + milliseconds(TICK_MS) * ticks_armed_;
    const auto wait = ceil<milliseconds>(due - steady_clock::now()).count();
    tick_timer_.start(static_cast<int>(std::max<std::int64_t>(0, wait)));
}

// The n-th tick from now renders at scroll_x + (n - 1) * speed. The frame
// start moves at least once in SCROLL_SCALE ticks, so the search is short.
int ScrollerPanel::ticks_to_next_change() const {
    const std::int64_t shown = frame_pen(prepared_text_, rendered_x_);
    for (int n = 1; n < SCROLL_SCALE; ++n)
        if (frame_pen(prepared_text_, scroll_x_ + std::int64_t{scroll_speed_} * (n - 1)) != shown)
            return n;
    return SCROLL_SCALE;
}

bool ScrollerPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt_scroller_input && event->type() == QEvent::KeyRelease)
        on_scroll_text_change();
    return QGroupBox::eventFilter(watched, event);
}

} // namespace tvc
