// The FT4000's money operations, its reports and closures, and what it shows on its display.

#include "skl_fm/ft4000.h"

#include "skl_fm/receipt_text.h"
#include "skl_fm/replies.h"

#include "ekasa/s_posden.h"
#include "schema/cash_movements.h"

namespace ravik {

using namespace std::chrono_literals;
using namespace fm;

namespace {

constexpr auto not_positive = "Suma %1 musí byť väčšia ako nula; pokladnici sa nič neposlalo.";
constexpr auto too_wide_8 = "Suma %1 sa nezmestí do 8 znakov; pokladnica ju neprijme.";

}  // namespace

// --- Money -----------------------------------------------------------------------------------

bool Ft4000::uhrada_fa(const QString& popis, const Decimal& suma, const QString& typ) {
    // The payment is printed first and recorded afterwards, so a refused print leaves no record in
    // the day's movements.
    return guarded([&] {
        // The amount field takes 8 characters, decimal comma included: 99999,99 fits, 100000,00 is
        // refused before anything is sent, and a minus sign uses up one place.
        const QString amount = fixed_number(suma, 8, 2).replace('.', ',');
        if (amount.size() > 8) {
            message(QString(too_wide_8).arg(amount), "Úhrada FA ", Icon::Stop);
            return false;
        }
        read_row();
        QByteArray text = escape("B");
        const QString header = without_controls(in.text_header, true);
        if (!is_blank(header))
            text += crlf + winxasc(header) + crlf + crlf;
        text += winxasc("Číslo faktúry                 Suma") + crlf + QByteArray(40, '-') + crlf;
        // A negative sum, such as a refunded invoice, goes out under a different code, and the
        // amount keeps its minus sign.
        text += "^B" + winxasc(pad_right(clean(popis), 23)) + escape(suma < 0 ? "9A " : "0 ") +
                amount.toLatin1() + " EUR^N" + crlf;
        text += escape("k") + amount.toLatin1() + crlf;
        const QString footer = without_controls(in.text_footer, true);
        if (!is_blank(footer))
            text += crlf + winxasc(footer) + crlf + crlf;
        // Type K books the whole amount to P2. For other types no payment line is sent.
        if (typ.trimmed() == "K")
            text += escape("P2") + "  " + amount.toLatin1() + crlf;
        text += escape("e");
        const bool sent = send_command(text, {"Chyba pri úhrade FA...", "Úhrada FA ", Icon::Stop});
        // Closed before the result is looked at, so that neither outcome leaves the port open.
        port_close();
        if (!sent)
            return false;
        try {
            // The receipt's number is not known without another info request.
            ekasa::s_posden(context(), r_kasa, movement::invoice_payment, {}, suma, 0, 0, popis,
                            {});
        } catch (const Error& error) {
            // The receipt is already on paper, so a failed record is reported but the payment
            // still counts as done. Returning false could lead the caller to print it twice.
            dialogs().stop(error.text());
        }
        return true;
    });
}

bool Ft4000::vklad(const Decimal& hodnota, const QString&) {
    return move_cash(hodnota, true);
}

bool Ft4000::vyber(const Decimal& suma, const QString&) {
    return move_cash(suma, false);
}

bool Ft4000::move_cash(const Decimal& suma, bool deposit) {
    // Checked before the sign is turned, otherwise a negative withdrawal would reach the printer
    // as a deposit.
    if (suma <= 0) {
        message(QString(not_positive).arg(deposit ? "vkladu" : "výberu"),
                deposit ? "Vklad" : "Výber", Icon::Stop);
        return false;
    }
    // The printer takes a withdrawal as a deposit below zero.
    return send_cash(deposit ? suma : -suma);
}

bool Ft4000::send_cash(const Decimal& hodnota) {
    return guarded([&] {
        const QByteArray amount = fixed_number(hodnota, 8, 2).toLatin1();
        // The minus sign of a withdrawal counts too: 99999.99 can be put in, but the most that can
        // be taken out is 9999.99, because "-10000.00" has 9 characters.
        if (amount.size() > 8) {
            message(QString(too_wide_8).arg(QString::fromLatin1(amount)), "Vklad", Icon::Stop);
            return false;
        }
        read_row();
        // The letter's case follows the sign, and the amount on the P1 line is signed as well.
        const QByteArray text =
            escape(hodnota > 0 ? "V" : "v") + crlf + escape("P1") + amount + crlf + escape("e");
        return send_command(text, {});
    });
}

bool Ft4000::otvor_zasuvku(const QString&) {
    return open_drawer();
}

QByteArray Ft4000::ask_figures(const char* command, const QString& text) {
    return transport().ask({escape(command), "fm_sts.bin", text});
}

bool Ft4000::stav_zasuvky(DrawerFigures& efox_rozpis) {
    return guarded([&] {
        read_row();
        // Remembered so that a port which the caller had already opened stays open afterwards.
        const bool opened_here = !port_is_open();
        const QByteArray counts =
            ask_figures("!V", "Vyčítanie vkladov,výberov a neplatných dokladov ...");
        // The second question is skipped when the first got no answer, which spares the user
        // another wait.
        const QByteArray turnover =
            counts.isEmpty() ? QByteArray() : ask_figures("!P", "Vyčítanie obratov platidiel ...");
        // The info record is renewed last because one of its fields, odan4, goes into the figures
        // below. All three answers are needed; without them efox_rozpis is left untouched.
        const bool read = !counts.isEmpty() && !turnover.isEmpty() && info_read();
        if (opened_here)
            port_close();
        if (!read) {
            message("Pokladnica neoznámila stav zásuvky.", "Stav zásuvky", Icon::Stop);
            return false;
        }
        efox_rozpis = drawer_figures_of(counts, turnover, info.odan4);
        return true;
    });
}

// The result tells whether the day's records could be read, and zatvor_den depends on it. A day
// without invoice payments is a success that prints nothing.
bool Ft4000::rozpis_platidiel() {
    return guarded([&] {
        Records payments;
        try {
            for (Record& row : ekasa::open_day(context(), r_kasa))
                if (row.get(s_posden::typ_dokl) == movement::invoice_payment)
                    payments.push_back(std::move(row));
        } catch (const Error&) {
            return false;
        }
        if (payments.empty())
            return true;
        QByteArray text =
            QByteArray(12, ' ') + winxasc("Úhrady faktúr") + crlf + QByteArray(40, '*') + crlf;
        // No line break is added because a row fills the paper: a date of 10 characters, a space,
        // 17 for the invoice, 8 for the amount and 4 for the currency make 40.
        for (const Record& row : payments)
            text += date_text(row.get(s_posden::datum).date()).toLatin1() + ' ' +
                    winxasc(pad_right(clean(row.get(s_posden::faktura)).trimmed(), 17)) +
                    fixed_number(row.get(s_posden::celkom), 8, 2).toLatin1() + " EUR";
        text += crlf + QByteArray(40, '*');
        // Feeds the last rows past the cutter before print_strih cuts the paper.
        for (int line = 0; line < 12; ++line)
            text += crlf;
        send_command(escape("n") + text + cr + ff, {});
        print_strih();
        return true;
    });
}

bool Ft4000::display_text(const QStringList& rows) {
    return guarded([&] {
        read_row();
        // Nothing is shown in a remote session, and this counts as success.
        if (rdp)
            return true;
        // Only the bytes that end the text or start a command are kept out of it.
        QString text = rows.join(' ');
        text.replace(QChar(esc), u' ').replace(QChar(etx), u' ');
        const QByteArray command = escape(">") + winxasc(text) + etx;
        // The port is closed at the end if it was not open before. A display that cannot be
        // reached is no failure either, so the result is true.
        const bool opened_here = !port_is_open();
        if (port_is_open() || port_open()) {
            discard_input();
            send_command(command, {});
        }
        if (opened_here)
            port_close();
        return true;
    });
}

bool Ft4000::nastav_cas() {
    return guarded([&] {
        read_row();
        return send_command(clock_command(), {"Chyba pri nastavení času ..."});
    });
}

bool Ft4000::zapis_funkciu() {
    return guarded([&] {
        transport().renew_info();
        return true;
    });
}

// --- Reports and closures --------------------------------------------------------------------

bool Ft4000::x_report(bool page_end_on_line) {
    read_row();
    if (!send_command(escape("x"), {"Chyba pri vykonaní priebežnej X uzávierky ..."}))
        return false;
    // Ends the report's page before the payments start. It is requested by kontrola_den but not by
    // x_duzaver.
    if (page_end_on_line)
        transport().end_page(page_end());
    // The report itself has been printed, so trouble with the list of payments does not change the
    // result.
    rozpis_platidiel();
    return true;
}

bool Ft4000::x_duzaver() {
    return guarded([&] { return x_report(false); });
}

bool Ft4000::kontrola_den() {
    return guarded([&] { return x_report(true); });
}

// The order matters: the printer closes its day, then the payments are read from the day still
// open in the records, and the closure is recorded last.
bool Ft4000::zatvor_den() {
    return guarded([&] {
        if (!close_period("d Yes", {"Chyba pri vykonaní dennej Z uzávierky ...",
                                    "Denná Z uzávierka", Icon::Stop}))
            return false;
        // No closure is recorded if the payments could not be read. The result stays true in any
        // case, since the printer has already closed its day and this cannot be repeated or
        // undone.
        if (rozpis_platidiel()) {
            try {
                ekasa::s_posden(context(), r_kasa, movement::closure, {}, 0, 0, 0, {}, {});
            } catch (const Error& error) {
                dialogs().stop(error.text());
            }
        }
        return true;
    });
}

bool Ft4000::kopia_den() {
    return guarded([&] {
        read_row();
        const Failure failure{"Chyba pri vykonaní kópie dennej Z uzávierky ..."};
        // The print manager ends the copy's page itself.
        if (!send_command(escape("D"), failure))
            return false;
        transport().end_page(page_end() + feed_and_cut(8));
        return true;
    });
}

bool Ft4000::kopia_doklad() {
    return guarded([&] {
        read_row();
        return send_command(escape("c"), {"Chyba pri vykonaní kópie posledneho dokladu  ..."});
    });
}

bool Ft4000::intervalova_uzavierka(QDate zac_datum, QDate kon_datum) {
    return guarded([&] {
        read_row();
        // Both dates travel in one command, each ended by a carriage return, the start of the
        // period first.
        const QByteArray command =
            escape("XD") + digits_of(zac_datum) + cr + digits_of(kon_datum) + cr;
        const bool sent =
            send_command(command, {"Chyba pri vykonaní intervalovej uzávierky za obdobie...",
                                   "Intervalová uzávierka ", Icon::Stop});
        port_close();
        return sent;
    });
}

}  // namespace ravik
