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
    tick_timer_.setInterval(TICK_MS);
    connect(&tick_timer_, &QTimer::timeout, this, &ScrollerPanel::loop);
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

    auto* field = new TextField(scroll_text_, this);
    txt_scroller_input = field;
    txt_scroller_input->setObjectName(QStringLiteral("txt_scroller_input"));
    txt_scroller_input->setFont(mono_font(10));
    // Show the text from its first character, not scrolled to its end.
    txt_scroller_input->setCursorPosition(0);
    field->set_cursor_colour(QColor(0xff, 0xff, 0xff));
    txt_scroller_input->setStyleSheet(
        QStringLiteral("QLineEdit { background-color: #0e0e10; color: #00ffcc;"
                       " border: 1px solid #444448; padding: 1px; }"
                       "QLineEdit:focus { border-color: #00d4ff; }") +
        dark_popup_rules());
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
    for (const Palette& p : TVC_PALETTES)
        cmb_palette->addItem(palette_display_name(p));
    cmb_palette->setCurrentIndex(
        std::max(0, cmb_palette->findText(palette_display_name(palette_))));
    cmb_palette->setMinimumContentsLength(28);
    cmb_palette->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmb_palette->setStyleSheet(
        QStringLiteral("QComboBox { background-color: #2d2d32; color: #ffffff;"
                       " border: 1px solid #444448; padding: 1px 6px; }"
                       "QComboBox:focus { border-color: #00d4ff; }") +
        dark_popup_rules());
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
    font_ = font;
    palette_ = palette;
    render_current_frame();
}

// The frame is drawn into one of two kept pictures and compared with the one
// on screen: the running text moves one column every third tick, so two
// ticks in three draw what is already shown and need no enlargement and no
// repaint. A new frame is enlarged into the kept photo, which the canvas
// shows without copying it.
void ScrollerPanel::render_current_frame() {
    render_frame_into(next_frame_, prepared_text_, scroll_x_, palette_, font_);
    if (!scroller_photo_.isNull() && next_frame_ == frame_)
        return;
    frame_.swap(next_frame_);
    enlarge_frame_into(frame_, scroller_photo_);
    scroll_canvas->show_photo(scroller_photo_);
}

void ScrollerPanel::on_scroll_text_change() {
    scroll_text_ = txt_scroller_input->text();
    if (scroll_text_ != prepared_text_.text())
        prepared_text_ = ScrollText(scroll_text_);
    render_current_frame();
}

void ScrollerPanel::toggle_scroller() {
    is_scroll_running_ = !is_scroll_running_;
    show_button_state();
    if (!is_scroll_running_)
        tick_timer_.stop();
    else if (loop_started_)
        tick_timer_.start();
    Q_EMIT status_message(is_scroll_running_ ? QString::fromUtf8("Futószöveg elindítva.")
                                             : QString::fromUtf8("Futószöveg megállítva."));
}

void ScrollerPanel::start_scroller_loop() {
    loop_started_ = true;
    if (is_scroll_running_)
        tick_timer_.start();
}

// A tick of the stopped scroller would change nothing, so the timer only runs
// while the scroller does: stopping it lets the window sleep, and a start
// arms it afresh, the first tick coming one interval after the press.
void ScrollerPanel::loop() {
    if (!is_scroll_running_)
        return;
    render_current_frame();
    scroll_x_ += scroll_speed_;
    tick_timer_.start();
}

bool ScrollerPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt_scroller_input && event->type() == QEvent::KeyRelease)
        on_scroll_text_change();
    return QGroupBox::eventFilter(watched, event);
}

} // namespace tvc
