// The reports, closures and copies of the whole family, and the sending of their commands.

#include "skl_fm/receipt_text.h"

#include <QRegularExpression>

namespace ravik {

using namespace fm;

// Opens the port only when it is closed and leaves it open afterwards, so a caller that needs it
// shut must close it itself. A port that cannot be opened gives `failure.text` alone; a refused
// command adds whatever `take_back` returns, on a new line. With an empty `Failure` the first case
// stays silent, but the second still shows the text that `take_back` returned.
bool Varos::send_command(const QByteArray& command, const Failure& failure) {
    const auto fail = [&](const QString& more) {
        const QString text = failure.text.isEmpty() || more.isEmpty() ? failure.text + more
                                                                      : failure.text + "\r" + more;
        if (!text.isEmpty())
            dialogs().show({text, failure.title, failure.icon});
        return false;
    };
    if (!port_is_open() && !port_open())
        return fail({});
    if (!transport().send(command))
        return fail(transport().take_back(command));
    return true;
}

// In test mode the link's message comes first and the caller's failure text follows. Either way
// nothing is sent and the port is not touched.
bool Varos::serial_command(const QByteArray& command, const Failure& failure) {
    // The print folder refuses these commands with the link's own message.
    if (!transport().carries_reports()) {
        if (test)
            message(nie_je_port);
        dialogs().show({failure.text, failure.title, failure.icon});
        return false;
    }
    return send_command(command, failure);
}

// The cut follows only a command that was sent; after a failure the page is not ended. The port is
// not closed here.
bool Varos::report_and_cut(const QByteArray& command, const Failure& failure) {
    if (!serial_command(command, failure))
        return false;
    if (traits().cuts_reports)
        transport().end_page(page_end() + feed_and_cut(8));
    return true;
}

// An EPSON gets the same setting as `cpi(17)`, ESC P with 15, before the command, then ESC F and
// nine line feeds. Any other printer gets the command followed by `feed_and_cut(9)`.
QByteArray Varos::closing_text(const QByteArray& command) const {
    if (tl_printer.startsWith("EPSON"))
        return pass_through(escape("P") + char(15)) + command + escape("F") + QByteArray(9, lf);
    return command + feed_and_cut(9);
}

// The result is kept until the port is closed, so the port is closed after a failure too. The
// command goes straight to `send_command`, without the print folder test of `serial_command`.
bool Varos::close_period(const char* command, const Failure& failure) {
    read_row();
    const bool sent = send_command(closing_text(escape(command)), failure);
    port_close();
    return sent;
}

// Each pair of digits goes out units first, with a fixed mark between the digits. Day 15, month 3,
// year 24 at 14:07 gives "5718390:4;244512730" after the prefix. The clock is read once, so that
// all the digits belong to the same moment; seconds are not sent.
QByteArray Varos::clock_command() const {
    const DateTime now = context().clock.now();
    const auto units = [](int value) { return QByteArray::number(value % 10); };
    const auto tens = [](int value) { return QByteArray::number(value / 10 % 10); };
    const int day = now.date().day(), month = now.date().month(), year = now.date().year() - 2000;
    const int hour = now.time().hour(), minute = now.time().minute();
    return escape("t111116") + units(day) + "7" + tens(day) + "8" + units(month) + "9" +
           tens(month) + ":" + units(year) + ";" + tens(year) + "4" + units(hour) + "5" +
           tens(hour) + "2" + units(minute) + "3" + tens(minute) + cr;
}

// Succeeds even when the port cannot be opened, and that case shows no message, because the
// `Failure` passed on is empty.
bool Varos::open_drawer() {
    return guarded([&] {
        read_row();
        QByteArray command = escape("o");
        if (tl_printer == "TM300")
            command = tm300_pulse() + command;
        // A receipt waiting in the folder is not overwritten, and the FT4000's drawer must not
        // open later, when nobody waits for it any more.
        if (port_is_open() || port_open())
            send_command(command, {});
        port_close();
        return true;
    });
}

// --- Reports and closures --------------------------------------------------------------------

bool Varos::x_duzaver() {
    // Sends the same command as `kontrola_den`, but asks for the printer's state first and adds no
    // cut.
    return guarded([&] {
        if (!stav_tlaciarne())
            return false;
        return serial_command(escape("x"), {"Chyba pri vykonaní priebežnej X uzávierky ..."});
    });
}

bool Varos::kontrola_den() {
    return guarded([&] {
        if (traits().row_before_operation)
            read_row();
        return report_and_cut(escape("x"), {"Chyba pri vykonaní priebežnej X uzávierky ..."});
    });
}

bool Varos::zatvor_den() {
    return guarded([&] {
        return close_period("d Yes", {"Chyba pri vykonaní dennej Z uzávierky ...",
                                      "Denná Z uzávierka", Icon::Stop});
    });
}

bool Varos::z_duzaver() {
    return zatvor_den();
}

bool Varos::kopia_den() {
    return guarded([&] {
        if (traits().row_before_operation)
            read_row();
        return report_and_cut(escape("D"), {"Chyba pri vykonaní kópie dennej Z uzávierky ..."});
    });
}

bool Varos::kopia_mesiac() {
    return guarded([&] {
        read_row();
        return report_and_cut(escape("M"), {"Chyba pri vykonaní kópie mesačnej Z uzávierky ..."});
    });
}

bool Varos::kopia_doklad() {
    return guarded([&] {
        return serial_command(escape("c"), {"Chyba pri vykonaní kópie posledneho dokladu  ..."});
    });
}

// The number is tested before the row is read or the port opened. Blanks around it are tolerated:
// " 123 " is sent as "123", while "12a", an empty text or ten digits are refused.
bool Varos::kopia_dokladu(QDate datum, const QString& cislo) {
    // The number goes into the command as it stands: anything but digits would be sent as a part
    // of it, or end it and start another one.
    static const QRegularExpression number("^[0-9]{1,9}$");
    if (!number.match(cislo.trimmed()).hasMatch()) {
        dialogs().show({QString("Číslo dokladu „%1“ nie je číslo; pokladnici sa nič neposlalo.")
                            .arg(without_controls(cislo, false)),
                        "Kópia dokladu", Icon::Stop});
        return false;
    }
    return guarded([&] {
        read_row();
        const QByteArray command =
            escape("C B") + digits_of(datum) + cislo.trimmed().toLatin1() + cr;
        const bool sent = send_command(command, {"Chyba pri tlačení kópie dokladu ..."});
        port_close();
        return sent;
    });
}

// Sends nothing and reports success.
bool Varos::zapis_funkciu() {
    return true;
}

}  // namespace ravik
