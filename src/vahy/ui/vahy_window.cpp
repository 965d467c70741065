/*
 * Runs two windows over serial devices: a full-screen workplace for weighing, and a window that
 * drives a scanner, a scale and a payment terminal. In the workplace, keys and clicks reach
 * `zobraz_` directly or through the dispatcher `keys_`, and `zobraz_.changed` brings the new state
 * back to the screen. In the devices window each device has a port object of its own, though two
 * may name the same COM number, so an action first refuses or frees the present holder and only
 * then opens the port. Answers come later, through callbacks, as lines of one list.
 */
#include "vahy/ui/vahy_window.h"

#include "frame/getsystem.h"
#include "frame/startapp.h"
#include "hlavna/editors.h"
#include "hlavna/window_dialogs.h"
#include "platform/core/error.h"
#include "platform/serial/system_port.h"
#include "schema/channels.h"
#include "schema/service_types.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace ravik {
namespace {

using namespace std::chrono_literals;

constexpr auto scanner_line = "9600,n,8,1";

/// Which device of the window holds the port that another one needs, and what frees it.
QString held_by_scanner(int port, const QString& then) {
    // `then` is the verb of the step to repeat: with "odvážte" the message ends "a odvážte znova."
    return QString("Port COM%1 má zapnutý snímač tohto okna. Vypnite ho tlačidlom „Vypnúť "
                   "snímač“ a %2 znova.")
        .arg(port)
        .arg(then);
}

/// A port that none of the window's devices holds and that still cannot be opened.
QString port_closed(int port, const QString& device) {
    // `device` follows "pre", so callers pass it already inflected, "váhu" and not "váha".
    return QString("Port COM%1 pre %2 sa nedá otvoriť: používa ho iný program, alebo port nie je "
                   "pripojený. Zatvorte ten program alebo pripojte zariadenie, prípadne mu v "
                   "nastaveniach určte iný port.")
        .arg(port)
        .arg(device);
}
constexpr auto lit_style = "background: #c62828; color: white;";
constexpr auto idle_style = "background: #9e9e9e; color: white;";

/// A round lamp or button of 80 pixels, red when it is on.
QString round_style(bool on) {
    // Equal minimum and maximum sizes keep the layout from stretching it, and a radius of 40, half
    // of 80, makes the square a circle.
    return QString("min-width: 80px; max-width: 80px; min-height: 80px; max-height: 80px; "
                   "border-radius: 40px; border: none; padding: 0; font: bold 20pt; %1")
        .arg(on ? lit_style : idle_style);
}

QString key_style(bool lit) {
    return QString("min-height: 120px; font: bold 24pt; border-radius: 8px; %1")
        .arg(lit ? lit_style : idle_style);
}

/// The on-screen keys, in the order of `tl1` to `tl6`.
constexpr const char* key_captions[] = {"Tab", "▲", "▼", "Enter", "u – prepnúť", "j – vážiť"};
// Paired with `key_captions` by index: the caption is what the operator sees, the name is what
// `pushkey` gets. Reordering one array alone would make a key do another key's work.
constexpr const char* key_names[] = {"TAB", "UP", "DOWN", "ENTER", "u", "j"};

}  // namespace

/// Waits in the window's own event loop, and takes the operator's keys and clicks meanwhile, so
/// that a reading is never entered twice.
class Frm_vahawork::OperatorKeys : public QObject, public KeyWait {
public:
    // Gives the code of the key that ended the wait, or nothing when `span` ran out. The filter
    // sits on the application, so it sees events before any widget or widget filter does, and it
    // must come off again before `loop` is destroyed.
    std::optional<int> wait(std::chrono::milliseconds span) override {
        QEventLoop loop;
        pressed_.reset();
        loop_ = &loop;
        QTimer::singleShot(span, &loop, &QEventLoop::quit);
        qApp->installEventFilter(this);
        loop.exec();
        qApp->removeEventFilter(this);
        loop_ = nullptr;
        return pressed_;
    }

protected:
    // Any key ends the wait. Clicks and closing are swallowed, so the window cannot be closed
    // under the call that is waiting; timers and painting pass through and go on working.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            // Escape is told apart here because `key_code` does not know it. A key without a code
            // still ends the wait, with 0, which is not the same as no key.
            pressed_ = key.key() == Qt::Key_Escape ? vaha_key::escape : key_code(key);
            loop_->quit();
            return true;
        }
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Close: return true;
        default: return false;
        }
    }

private:
    // Points to a local of `wait`, so it is valid only while the filter is installed.
    QEventLoop* loop_ = nullptr;
    std::optional<int> pressed_;
};

// `zobraz_` is given a reference to `*waiting_`, so `waiting_` has to be constructed before it and
// outlive it.
Frm_vahawork::Frm_vahawork(SerialPort& port, Clock& clock, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint), waiting_(std::make_unique<OperatorKeys>()),
      zobraz_(port, clock, dialogs, *waiting_), keys_(clock), dialogs_(dialogs),
      text_vaha_(new QLineEdit), check_vazit_(new QPushButton) {
    setWindowTitle("Pracovisko váženia");
    auto* top = new QHBoxLayout;
    top->setSpacing(24);
    for (int n = 1; n <= 2; ++n) {
        auto* lamp = new QLabel(QString("W%1").arg(n));
        lamp->setAlignment(Qt::AlignCenter);
        // A label has no click signal, so the window watches its mouse events in `eventFilter`.
        lamp->installEventFilter(this);
        lamps_.at(n - 1) = lamp;
        top->addWidget(lamp);
    }
    text_vaha_->setReadOnly(true);
    // Nothing in this window takes the focus, so keys reach `event` instead of a child that would
    // use them itself.
    text_vaha_->setFocusPolicy(Qt::NoFocus);
    text_vaha_->setAlignment(Qt::AlignRight);
    text_vaha_->setStyleSheet("font: bold 48pt; min-height: 90px; min-width: 320px;");
    auto* unit = new QLabel("kg.");
    unit->setStyleSheet("font: bold 32pt;");
    check_vazit_->setCheckable(true);
    check_vazit_->setFocusPolicy(Qt::NoFocus);
    QObject::connect(check_vazit_, &QPushButton::clicked, this, [this] {
        // A checkable button flips itself before `clicked` arrives. It is set back to the real
        // state, and `show_state` changes it when the weighing does.
        check_vazit_->setChecked(zobraz_.check_vazit);
        attempt(dialogs_, [this] { zobraz_.vazit(); });
    });
    top->addStretch(1);
    top->addWidget(text_vaha_, 3);
    top->addWidget(unit);
    top->addStretch(1);
    top->addWidget(check_vazit_);

    auto* keypad = new QGridLayout;
    keypad->setSpacing(24);
    for (int n = 0; n < 6; ++n) {
        auto* key = new QPushButton(key_captions[n]);
        key->setFocusPolicy(Qt::NoFocus);
        key->setStyleSheet(key_style(false));
        const QString name = key_names[n];
        // `name` is captured by value, since the loop's variable is gone by the time of a click.
        QObject::connect(key, &QPushButton::clicked, this,
                         [this, name] { attempt(dialogs_, [&] { keys_.pushkey(name); }); });
        tl_.at(n) = key;
        // Three keys to a row: n = 4, the "u" key, lands in row 1, column 1, counted from zero.
        keypad->addWidget(key, n / 3, n % 3);
    }
    for (int column = 0; column < 3; ++column)
        keypad->setColumnStretch(column, 1);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(48, 48, 48, 48);
    page->setSpacing(48);
    page->addLayout(top);
    page->addLayout(keypad);
    page->addStretch(1);

    keys_.nlevel = 1;
    // Keys count from 1 here and from 0 in `tl_`. `repaint` draws at once, so the light shows even
    // if the event loop gets no turn before it changes again.
    keys_.light = [this](int key, bool lit) {
        tl_.at(key - 1)->setStyleSheet(key_style(lit));
        tl_.at(key - 1)->repaint();
    };
    // The dispatcher turns keys into these action names. TAB closes the window only while `nlevel`
    // is at most 1; other actions are ignored here.
    keys_.ckey_assign = [this](const QString& action) {
        if (action == "RRIGHT")
            zobraz_.vazit();
        else if (action == "RLEFT")
            zobraz_.prepni();
        else if (action == "TAB" && keys_.nlevel <= 1)
            accept();
    };
    zobraz_.changed = [this] { show_state(); };
    show_state();
}

// Defined here, where `OperatorKeys` is complete, because `unique_ptr` needs the whole type to
// delete it.
Frm_vahawork::~Frm_vahawork() = default;

// Letters are matched by the text they produce, so "U" with Shift gives 0, as does every key not
// listed.
int Frm_vahawork::key_code(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return vaha_key::enter;
    case Qt::Key_Up: return vaha_key::up;
    case Qt::Key_Down: return vaha_key::down;
    case Qt::Key_Tab: return vaha_key::tab;
    case Qt::Key_F9: return vaha_key::f9;
    default: break;
    }
    const QString text = event.text();
    return text == "u" ? vaha_key::u : text == "j" ? vaha_key::j : text == "x" ? vaha_key::x : 0;
}

/// Every key goes to the dispatcher first, Tab included.
bool Frm_vahawork::event(QEvent* event) {
    // Handled here and not in `keyPressEvent`, because Qt uses Tab for moving the focus before
    // that is called. Keys without a code are consumed too, so Escape does not close the dialog.
    if (event->type() == QEvent::KeyPress) {
        if (const int code = key_code(static_cast<const QKeyEvent&>(*event)))
            attempt(dialogs_, [&] { keys_.kontrol_key(code); });
        return true;
    }
    return QDialog::event(event);
}

bool Frm_vahawork::eventFilter(QObject* watched, QEvent* event) {
    // Acts on the release, so one click switches once. While `OperatorKeys` waits, releases do not
    // get this far.
    if (event->type() == QEvent::MouseButtonRelease &&
        std::ranges::find(lamps_, watched) != lamps_.end()) {
        attempt(dialogs_, [this] { zobraz_.prepni(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Frm_vahawork::show_state() {
    // At most one lamp is red; a `_cislo_vahy` other than 1 or 2 lights neither.
    for (int n = 1; n <= 2; ++n)
        lamps_.at(n - 1)->setStyleSheet(round_style(zobraz_._cislo_vahy == n));
    text_vaha_->setText(zobraz_._aktvaha.text(2));
    check_vazit_->setChecked(zobraz_.check_vazit);
    check_vazit_->setStyleSheet(round_style(zobraz_.check_vazit));
    // Draws at once, since the state can change in the middle of a weighing that has not returned
    // to the event loop.
    repaint();
}

VahyTerminal::VahyTerminal(const Context& context, QWidget* parent)
    : Frm_dialog(context, "Váhy a terminál", parent), context_(context),
      scanner_port_(make_system_port(context[e_comporty])),
      scale_port_(make_system_port(context[e_comporty])),
      workplace_port_(make_system_port(context[e_comporty])),
      scanner_(*scanner_port_, context.clock, context.dialogs),
      scale_(*scale_port_, context.clock, context.dialogs),
      terminal_port_(make_system_port(context[e_comporty])),
      terminal_(*terminal_port_, context.clock, context.dialogs), lines_(new QListWidget),
      amount_(new Txtcislo(types::money)), switch_(make_button("Zapnúť snímač")) {
    // The scanner keeps the default `crezim`, so its number comes from `s_scport`, as the
    // terminal's does below. Without a usable setting it stays COM1.
    scanner_.Init(context.settings);
    // Has to come before `Init`, which picks the setting with the port number by `crezim`.
    scale_.crezim = "CAS";
    scale_.Init(context.settings);
    // Switching on reports an empty text, which must not become a line in the list.
    scanner_.on_ean = [this](const QString& code) {
        if (!code.trimmed().isEmpty())
            add_line("Snímač: " + code.trimmed());
    };
    // The weight arrives as a padded field: "  1.250" is listed as "1.250". An overload is shown
    // as a warning by the scale and does not come here.
    scale_.show_line = [this](const QString& weight) { add_line("Váha: " + weight.trimmed()); };
    // The terminal has the scanner's port and line of its own, so that paying leaves the scanner
    // as it was; it hears the terminal's reply until the port is wanted by another device.
    terminal_.Init(context.settings);
    terminal_.on_ean = [this](const QString& reply) {
        if (!reply.trimmed().isEmpty())
            add_line("Terminál: " + reply.trimmed());
    };
    // This window says itself which device cannot reach its port.
    scale_.lzobrazinfo = terminal_.lzobrazinfo = false;
    amount_->set_characters(12);
    lines_->setMinimumSize(520, 260);

    const auto on_click = [this](QPushButton* button, void (VahyTerminal::*action)()) {
        QObject::connect(button, &QPushButton::clicked, this,
                         [this, action] { attempt(context_.dialogs, [&] { (this->*action)(); }); });
    };
    on_click(switch_, &VahyTerminal::prepni_snimac);
    auto* weigh = make_button("Odvážiť");
    on_click(weigh, &VahyTerminal::odvaz);
    auto* pay = make_button("Poslať na terminál");
    on_click(pay, &VahyTerminal::zaplat);
    auto* workplace = make_button("Pracovisko váženia");
    on_click(workplace, &VahyTerminal::pracovisko);

    // The labels take the port numbers as they are now, so `Init` must have run for each device
    // before this.
    add(side_by_side(
        {stacked({make_label(QString("Snímač na COM%1").arg(scanner_.komunikacny_port)), switch_}),
         stacked({make_label(QString("Váha na COM%1").arg(scale_.komunikacny_port)), weigh}),
         stacked({make_label("Suma pre platobný terminál"), side_by_side({amount_, pay}, {1, 1})}),
         stacked({make_label("Dve váhy na COM1"), workplace})},
        {1, 1, 2, 1}));
    add(make_label("Prijaté"));
    add(lines_, 1);
    add_cancel("Zavrieť");
    remember_position(context, "vahy_terminal");
}

VahyTerminal::~VahyTerminal() = default;

void VahyTerminal::prepni_snimac() {
    if (!scanner_.spust()) {
        // The terminal has had its answer by the time the scanner is wanted again.
        free_port(terminal_, scanner_.komunikacny_port);
        // Set before switching on, because the line is read from it only when the port is opened.
        scanner_.kom_params = scanner_line;
    }
    scanner_.spust_assign(!scanner_.spust());
    // The caption follows the state reached, not the one asked for: if the port did not open, the
    // button still offers to switch on.
    switch_->setText(scanner_.spust() ? "Vypnúť snímač" : "Zapnúť snímač");
}

// Only sends the enquiry; the weight comes later from the scale's timer, through `show_line`. A
// scanner that is on is never switched off behind the operator's back, while the terminal gives
// way silently.
void VahyTerminal::odvaz() {
    const int port = scale_.komunikacny_port;
    if (scanner_.spust() && scanner_.komunikacny_port == port)
        return context_.dialogs.warn(held_by_scanner(port, "odvážte"), "Váha");
    free_port(terminal_, port);
    scale_.odvaz();
    if (!scale_.lportopen())
        context_.dialogs.warn(port_closed(port, "váhu"), "Váha");
}

void VahyTerminal::zaplat() {
    const int port = terminal_.komunikacny_port;
    if (scanner_.spust() && scanner_.komunikacny_port == port)
        return context_.dialogs.warn(held_by_scanner(port, "pošlite sumu"), "Platobný terminál");
    const Decimal amount = amount_->value().as<Decimal>();
    // Checked before the port is touched, so that zero or 10000000.00 neither takes the port from
    // the scale nor brings a second message, about the port.
    if (!Snimac_mscom::payment_request(amount))
        return void(terminal_.paytermwrite(amount));  // It says that the amount does not fit.
    free_port(scale_, port);
    // True means that the request was written, not that it was paid; the terminal's reply is
    // listed later by `on_ean`.
    if (terminal_.paytermwrite(amount))
        add_line("Terminál: " + amount.text(2));
    else
        context_.dialogs.warn(port_closed(port, "platobný terminál"), "Platobný terminál");
}

// Compares numbers, so a device on another port goes on undisturbed. Closing also stops its
// polling, and an answer still on its way is lost to it.
void VahyTerminal::free_port(Snimac_mscom& device, int port) {
    if (device.lportopen() && device.komunikacny_port == port)
        device.ukonc();
}

void VahyTerminal::pracovisko() {
    Frm_vahawork workplace(*workplace_port_, context_.clock, context_.dialogs, this);
    workplace.zobraz().trace_file = QDir(context_.oapp.current_folder()).filePath("pom.txt");
    // Capturing the local by reference holds because `exec` returns only when the dialog is
    // closed, before `workplace` is destroyed.
    workplace.zobraz().zapisvahy = [this, &workplace] { zapisvahy(workplace.zobraz()); };
    workplace.keys().exitwin = [this] { exitwin(context_); };
    // Without a window manager the state alone leaves the window as it was laid out.
    workplace.setGeometry(screen()->geometry());
    workplace.setWindowState(Qt::WindowFullScreen);
    workplace.exec();
    // The port belongs to this window and outlives the dialog, so it is closed here for the other
    // devices to use.
    workplace_port_->close();
}

// The line is listed before the file is written, so the weighing stays visible even when writing
// fails. A `FileError` ends in a warning and the workplace goes on; other exceptions pass to the
// caller.
void VahyTerminal::zapisvahy(const Zobraz& display) {
    const std::array<Decimal, 2> weights = display.weighed();
    add_line(QString("Vážené na váhe %1: W1 %2 kg, W2 %3 kg")
                 .arg(display._cislo_vahy)
                 .arg(weights[0].text(2), weights[1].text(2)));
    try {
        zapis_vazenia(context_.oapp.current_folder(), date_time_text(context_.clock.now()),
                      display._cislo_vahy, weights);
    } catch (const FileError&) {
        context_.dialogs.warn("Váženie sa nepodarilo zapísať do súboru vazenia.txt.");
    }
}

void VahyTerminal::add_line(const QString& line) {
    lines_->addItem(line);
    lines_->scrollToBottom();
}

}  // namespace ravik
