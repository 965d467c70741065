// The money operations of the register, its reports, closures and copies.

#include "ekasa/s_posden.h"
#include "platform/core/text.h"
#include "schema/cash_movements.h"
#include "skl_fm/replies.h"
#include "skl_fm/varos.h"

namespace ravik {

using namespace std::chrono_literals;

namespace {

const QByteArray crlf = "\r\n";
constexpr auto not_positive = "Suma %1 musí byť väčšia ako nula; pokladnici sa nič neposlalo.";
constexpr auto too_wide = "Suma %1 sa nezmestí do 8 znakov; pokladnica ju neprijme.";

QByteArray pass_through(QByteArrayView codes) {
    return fm::escape("F") + codes.toByteArray() + fm::etx;
}

QByteArray page_end() {
    return "\r\n\r\n" + pass_through(QByteArray(1, fm::ff));
}

QByteArray feed_and_cut(int lines) {
    return fm::escape("F") + QByteArray(lines, fm::lf) + pass_through(fm::escape("i"));
}

/// Eight digits: year, month and day.
QByteArray digits_of(QDate date) {
    return date.toString("yyyyMMdd").toLatin1();
}

}  // namespace

bool Varos::send_command(const QByteArray& command, const Failure& failure) {
    const auto fail = [&](const QString& more) {
        const QString text = failure.text.isEmpty() || more.isEmpty() ? failure.text + more
                                                                      : failure.text + "\r" + more;
        if (!text.isEmpty())
            dialogs().show({text, failure.title, failure.icon});
        return false;
    };
    if (share) {
        if (my_strtofile(command))
            return true;
        if (!request_written_)
            return fail({});
        // The request must not be printed later, when nobody waits for it any more.
        if (folder_read("blocek.txt") == command)
            folder_remove("blocek.txt");
        return fail(fm::not_taken);
    }
    if (!port_is_open() && !port_open())
        return fail({});
    if (!write_port(command))
        return fail({});
    return true;
}

bool Varos::port_is_open() const {
    return port_->is_open();
}

void Varos::discard_input() {
    try {
        if (port_->is_open())
            port_->discard();
    } catch (const SerialError&) {
        // A port that fails now fails the send that follows.
    }
}

// --- Money -----------------------------------------------------------------------------------

bool Varos::uhrada_fa(const QString& popis, const Decimal& suma, const QString& typ) {
    return guarded([&] {
        if (model_ != FmModel::Ft4000)
            return not_offered();
        const QString amount = fixed_number(suma, 8, 2).replace('.', ',');
        if (amount.size() > 8) {
            message(QString(too_wide).arg(amount), "Úhrada FA ", Icon::Stop);
            return false;
        }
        read_row();
        QByteArray text = fm::escape("B");
        const QString header = fm::without_controls(in.text_header, true);
        if (!is_blank(header))
            text += crlf + winxasc(header) + crlf + crlf;
        text += winxasc("Číslo faktúry                 Suma") + crlf + QByteArray(40, '-') + crlf;
        text += "^B" + winxasc(pad_right(fm::without_controls(popis, false), 23)) +
                fm::escape(suma < 0 ? "9A " : "0 ") + amount.toLatin1() + " EUR^N" + crlf;
        text += fm::escape("k") + amount.toLatin1() + crlf;
        const QString footer = fm::without_controls(in.text_footer, true);
        if (!is_blank(footer))
            text += crlf + winxasc(footer) + crlf + crlf;
        if (typ.trimmed() == "K")
            text += fm::escape("P2") + "  " + amount.toLatin1() + crlf;
        text += fm::escape("e");
        const bool sent = send_command(text, {"Chyba pri úhrade FA...", "Úhrada FA ", Icon::Stop});
        if (!share)
            port_close();
        if (!sent)
            return false;
        try {
            // The receipt's number is not known without another info request.
            ekasa::s_posden(context(), r_kasa, movement::invoice_payment, {}, suma, 0, 0, popis,
                            {});
        } catch (const Error& error) {
            dialogs().stop(error.text());
        }
        return true;
    });
}

bool Varos::vklad(const Decimal& hodnota, const QString&) {
    return move_cash(hodnota, true);
}

bool Varos::vyber(const Decimal& suma, const QString&) {
    return move_cash(suma, false);
}

bool Varos::move_cash(const Decimal& suma, bool deposit) {
    if (model_ != FmModel::Ft4000)
        return not_offered();
    if (suma <= 0) {
        message(QString(not_positive).arg(deposit ? "vkladu" : "výberu"),
                deposit ? "Vklad" : "Výber", Icon::Stop);
        return false;
    }
    // The printer takes a withdrawal as a deposit below zero.
    return send_cash(deposit ? suma : -suma);
}

bool Varos::send_cash(const Decimal& hodnota) {
    return guarded([&] {
        const QByteArray amount = fixed_number(hodnota, 8, 2).toLatin1();
        if (amount.size() > 8) {
            message(QString(too_wide).arg(QString::fromLatin1(amount)), "Vklad", Icon::Stop);
            return false;
        }
        read_row();
        const QByteArray text = fm::escape(hodnota > 0 ? "V" : "v") + crlf + fm::escape("P1") +
                                amount + crlf + fm::escape("e");
        return send_command(text, {});
    });
}

bool Varos::otvor_zasuvku(const QString&) {
    return guarded([&] {
        if (model_ == FmModel::Fm2000)
            return not_offered();  // It opens the drawer only with a receipt.
        read_row();
        QByteArray command = fm::escape("o");
        if (tl_printer == "TM300")
            command = pass_through(fm::escape("p") + "\x01\x14\x50" + fm::escape("p") +
                                   QByteArray("\x00\x14\x50", 3)) +
                      command;
        if (share) {
            // A receipt waiting in the folder is not overwritten, and the FT4000's drawer must not
            // open later, when nobody waits for it any more.
            send_command(command, {});
            return true;
        }
        if (port_is_open() || port_open())
            write_port(command);
        port_close();
        return true;
    });
}

bool Varos::stav_zasuvky(DrawerFigures& efox_rozpis) {
    return guarded([&] {
        if (model_ != FmModel::Ft4000)
            return not_offered();
        read_row();
        const bool opened_here = !share && !port_is_open();
        const auto ask_figures = [&](const char* command, const QString& text) -> QByteArray {
            if (share) {
                // A reply of the other request, or of an earlier day, must not pass for this one.
                folder_remove("fm_sts.bin");
                if (!my_strtofile(fm::escape(command)))
                    return {};
                for (int pause = 0; !folder_has("fm_sts.bin") && pause < 11; ++pause)
                    spomal(900ms, text);
                return folder_read("fm_sts.bin");
            }
            if (!port_is_open() && !port_open())
                return {};
            discard_input();
            if (!write_port(fm::escape(command)))
                return {};
            spomal(300ms, text);
            return read_port();
        };
        const QByteArray counts =
            ask_figures("!V", "Vyčítanie vkladov,výberov a neplatných dokladov ...");
        const QByteArray turnover =
            counts.isEmpty() ? QByteArray() : ask_figures("!P", "Vyčítanie obratov platidiel ...");
        const bool read = !counts.isEmpty() && !turnover.isEmpty() && info_read();
        if (opened_here)
            port_close();
        if (!read) {
            message("Pokladnica neoznámila stav zásuvky.", "Stav zásuvky", Icon::Stop);
            return false;
        }
        const DrawerFigures f = drawer_figures_of(counts, turnover, info.odan4);
        efox_rozpis = f;
        return true;
    });
}

bool Varos::rozpis_platidiel() {
    return guarded([&] {
        if (model_ != FmModel::Ft4000)
            return not_offered();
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
        for (const Record& row : payments)
            text += date_text(row.get(s_posden::datum).date()).toLatin1() + ' ' +
                    winxasc(pad_right(
                        fm::without_controls(row.get(s_posden::faktura), false).trimmed(), 17)) +
                    fixed_number(row.get(s_posden::celkom), 8, 2).toLatin1() + " EUR";
        text += crlf + QByteArray(40, '*');
        for (int line = 0; line < 12; ++line)
            text += crlf;
        const QByteArray document = fm::escape("n") + text + fm::cr + fm::ff;
        send_command(document, {});
        print_strih();
        return true;
    });
}

bool Varos::display_text(const QStringList& rows) {
    return guarded([&] {
        if (model_ != FmModel::Ft4000)
            return not_offered();
        read_row();
        if (rdp)
            return true;
        // Only the bytes that end the text or start a command are kept out of it.
        QString text = rows.join(' ');
        text.replace(QChar(fm::esc), u' ').replace(QChar(fm::etx), u' ');
        const QByteArray command = fm::escape(">") + winxasc(text) + fm::etx;
        if (share) {
            send_command(command, {});
            return true;
        }
        const bool opened_here = !port_is_open();
        if (port_is_open() || port_open()) {
            discard_input();
            write_port(command);
        }
        if (opened_here)
            port_close();
        return true;
    });
}

bool Varos::nastav_cas() {
    return guarded([&] {
        if (model_ == FmModel::Fm2000)
            return not_offered();
        read_row();
        const DateTime now = context().clock.now();
        const auto units = [](int value) { return QByteArray::number(value % 10); };
        const auto tens = [](int value) { return QByteArray::number(value / 10 % 10); };
        const int day = now.date().day(), month = now.date().month(),
                  year = now.date().year() - 2000;
        const int hour = now.time().hour(), minute = now.time().minute();
        const QByteArray command = fm::escape("t111116") + units(day) + "7" + tens(day) + "8" +
                                   units(month) + "9" + tens(month) + ":" + units(year) + ";" +
                                   tens(year) + "4" + units(hour) + "5" + tens(hour) + "2" +
                                   units(minute) + "3" + tens(minute) + fm::cr;
        const Failure failure{"Chyba pri nastavení času ..."};
        if (model_ == FmModel::Fm3000)
            return serial_command(command, failure);
        return send_command(command, failure);
    });
}

bool Varos::zapis_funkciu() {
    return guarded([&] {
        if (model_ != FmModel::Ft4000 || !share)
            return true;
        wait_for_pickup(201, 500ms, "čakám na ukončenie bločku...", true);
        folder_remove("info.ful");
        if (my_strtofile(fm::escape("I")))
            for (int pause = 0; !folder_has("info.ful") && pause < 201; ++pause)
                spomal(500ms, "čítam info");
        return true;
    });
}

// --- Reports and closures --------------------------------------------------------------------

bool Varos::x_duzaver() {
    return guarded([&] {
        const Failure failure{"Chyba pri vykonaní priebežnej X uzávierky ..."};
        if (model_ != FmModel::Ft4000) {
            if (!stav_tlaciarne())
                return false;
            return serial_command(fm::escape("x"), failure);
        }
        read_row();
        if (!send_command(fm::escape("x"), failure))
            return false;
        rozpis_platidiel();
        return true;
    });
}

bool Varos::kontrola_den() {
    return guarded([&] {
        if (model_ != FmModel::Fm2000)
            read_row();
        const Failure failure{"Chyba pri vykonaní priebežnej X uzávierky ..."};
        if (model_ != FmModel::Ft4000) {
            if (!serial_command(fm::escape("x"), failure))
                return false;
            if (model_ == FmModel::Fm3000)
                write_port(page_end() + feed_and_cut(8));
            return true;
        }
        if (!send_command(fm::escape("x"), failure))
            return false;
        if (!share)
            write_port(page_end());
        rozpis_platidiel();
        return true;
    });
}

bool Varos::serial_command(const QByteArray& command, const Failure& failure) {
    // In folder mode the link refuses these commands with its own message.
    if (share) {
        if (test)
            message(fm::nie_je_port);
        dialogs().show({failure.text, failure.title, failure.icon});
        return false;
    }
    return send_command(command, failure);
}

QByteArray Varos::closing_text(const QByteArray& command) const {
    if (tl_printer.startsWith("EPSON"))
        return pass_through(fm::escape("P") + char(15)) + command + fm::escape("F") +
               QByteArray(9, fm::lf);
    return command + feed_and_cut(9);
}

bool Varos::zatvor_den() {
    return guarded([&] {
        if (model_ == FmModel::Fm2000) {
            if (!send_command(fm::escape("d"), {"Chyba pri vykonaní dennej Z uzávierky ..."}))
                return false;
            write_port(page_end());
            return true;
        }
        read_row();
        const bool sent = send_command(
            closing_text(fm::escape("d Yes")),
            {"Chyba pri vykonaní dennej Z uzávierky ...", "Denná Z uzávierka", Icon::Stop});
        port_close();
        if (!sent)
            return false;
        if (model_ == FmModel::Ft4000 && rozpis_platidiel()) {
            try {
                ekasa::s_posden(context(), r_kasa, movement::closure, {}, 0, 0, 0, {}, {});
            } catch (const Error& error) {
                dialogs().stop(error.text());
            }
        }
        return true;
    });
}

bool Varos::z_duzaver() {
    return zatvor_den();
}

bool Varos::zatvor_mesiac() {
    return guarded([&] {
        if (model_ == FmModel::Ft4000)
            return not_offered();
        if (model_ == FmModel::Fm2000) {
            if (!send_command(fm::escape("m"), {"Chyba pri vykonaní mesačnej Z uzávierky ..."}))
                return false;
            write_port(page_end());
            return true;
        }
        read_row();
        const bool sent = send_command(
            closing_text(fm::escape("m Yes")),
            {"Chyba pri vykonaní mesačnej Z uzávierky ...", "Mesačná Z uzávierka", Icon::Stop});
        port_close();
        return sent;
    });
}

bool Varos::zatvor_rok() {
    return guarded([&] {
        if (model_ != FmModel::Fm3000)
            return not_offered();
        read_row();
        const bool sent = send_command(
            closing_text(fm::escape("y Yes")),
            {"Chyba pri vykonaní ročnej Z uzávierky ...", "Ročná Z uzávierka", Icon::Stop});
        port_close();
        return sent;
    });
}

bool Varos::kopia_den() {
    return guarded([&] {
        if (model_ != FmModel::Fm2000)
            read_row();
        const Failure failure{"Chyba pri vykonaní kópie dennej Z uzávierky ..."};
        if (model_ == FmModel::Ft4000 && share)
            return send_command(fm::escape("D"), failure);
        if (!serial_command(fm::escape("D"), failure))
            return false;
        if (model_ != FmModel::Fm2000)
            write_port(page_end() + feed_and_cut(8));
        return true;
    });
}

bool Varos::kopia_mesiac() {
    return guarded([&] {
        if (model_ == FmModel::Fm2000)
            return not_offered();
        read_row();
        if (!serial_command(fm::escape("M"), {"Chyba pri vykonaní kópie mesačnej Z uzávierky ..."}))
            return false;
        write_port(page_end() + feed_and_cut(8));
        return true;
    });
}

bool Varos::kopia_doklad() {
    return guarded([&] {
        if (model_ == FmModel::Ft4000)
            read_row();
        const Failure failure{"Chyba pri vykonaní kópie posledneho dokladu  ..."};
        if (model_ == FmModel::Ft4000)
            return send_command(fm::escape("c"), failure);
        return serial_command(fm::escape("c"), failure);
    });
}

bool Varos::kopia_dokladu(QDate datum, const QString& cislo) {
    return guarded([&] {
        if (model_ == FmModel::Fm2000)
            return not_offered();
        read_row();
        // A control byte in the number would end the command or start another one.
        const QByteArray command = fm::escape("C B") + digits_of(datum) +
                                   winxasc(fm::without_controls(cislo, false)) + fm::cr;
        const bool sent = send_command(command, {"Chyba pri tlačení kópie dokladu ..."});
        port_close();
        return sent;
    });
}

bool Varos::intervalova_uzavierka(QDate zac_datum, QDate kon_datum) {
    return guarded([&] {
        if (model_ != FmModel::Ft4000)
            return not_offered();
        read_row();
        const QByteArray command =
            fm::escape("XD") + digits_of(zac_datum) + fm::cr + digits_of(kon_datum) + fm::cr;
        const bool sent =
            send_command(command, {"Chyba pri vykonaní intervalovej uzávierky za obdobie...",
                                   "Intervalová uzávierka ", Icon::Stop});
        port_close();
        return sent;
    });
}

}  // namespace ravik
