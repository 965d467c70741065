#pragma once

#include "hlavna/frm_dialog.h"
#include "vahy/snimac_mscom.h"
#include "vahy/vahy_workplace.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ravik {

class Txtcislo;

/// The full-screen workplace of two scales on one line, with its six on-screen keys. Tab closes
/// it; the host records each stable reading through `Zobraz::zapisvahy`. Every key goes to the
/// dispatcher, Esc included, so that only Tab closes it.
class Frm_vahawork : public QDialog {
public:
    Frm_vahawork(SerialPort& port, Clock& clock, Dialogs& dialogs, QWidget* parent = nullptr);
    ~Frm_vahawork() override;

    Zobraz& zobraz() { return zobraz_; }
    Vahafscr& keys() { return keys_; }
    QPushButton& key(int n) const { return *tl_.at(n - 1); }
    QLineEdit& text_vaha() const { return *text_vaha_; }
    QPushButton& check_vazit() const { return *check_vazit_; }
    QLabel& lamp(int n) const { return *lamps_.at(n - 1); }

    /// The key code of a pressed key, as the workplace's dispatcher knows them; 0 for any other.
    static int key_code(const QKeyEvent& event);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_state();

    class OperatorKeys;
    std::unique_ptr<OperatorKeys> waiting_;
    Zobraz zobraz_;
    Vahafscr keys_;
    Dialogs& dialogs_;
    std::array<QPushButton*, 6> tl_{};
    std::array<QLabel*, 2> lamps_{};
    QLineEdit* text_vaha_;
    QPushButton* check_vazit_;
};

/// "Váhy a terminál": the scanner, the CAS scale and the payment terminal on their serial lines,
/// and the weighing workplace of two scales.
class VahyTerminal : public Frm_dialog {
public:
    VahyTerminal(const Context& context, QWidget* parent = nullptr);
    ~VahyTerminal() override;

    void prepni_snimac();  ///< Switches the scanner on or off.
    void odvaz();
    void zaplat();  ///< Sends the typed amount to the payment terminal.
    void pracovisko();

    QListWidget& lines() const { return *lines_; }
    Snimac_mscom& scanner() { return scanner_; }
    Snimac_mscom& scale() { return scale_; }
    /// The workplace's recording: the weighing is shown and added to the company's `vazenia.txt`.
    void zapisvahy(const Zobraz& display);

    Snimac_mscom& terminal() { return terminal_; }

private:
    void add_line(const QString& line);
    /// Closes the device's port when another device of the window needs it.
    static void free_port(Snimac_mscom& device, int port);

    const Context& context_;
    std::unique_ptr<SerialPort> scanner_port_, scale_port_, workplace_port_;
    Snimac_mscom scanner_;
    Snimac_mscom scale_;
    std::unique_ptr<SerialPort> terminal_port_;
    Snimac_mscom terminal_;
    QListWidget* lines_;
    Txtcislo* amount_;
    QPushButton* switch_;
};

}  // namespace ravik
