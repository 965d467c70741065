// The EFOX register's reports, journals, clock, customer display and drawer figures.

#include "ekasa/eefox.h"
#include "ekasa/s_posden.h"
#include "platform/core/device_reply.h"
#include "platform/core/text.h"
#include "schema/cash_movements.h"

namespace ravik {
namespace {

using namespace std::chrono_literals;

// Prints the register's reports and reads back its journals, clock and drawer figures as text
// replies to named commands. The methods share the link in hndl_fp: it must be open before a
// command is sent, and a reply is taken right after its command, before the link is closed. Some
// methods close the link themselves, others run inside with_link, and those also called from
// within another operation close it only if they opened it. Where the device does not keep
// payments by means, with platidla off, card and cheque sums come from the open day's movements.
constexpr int no_closure_in_period = 106;
// For journal_lines this result is the normal end of a journal, not an error.
constexpr int no_further_line = 109;
/// No journal is longer; a register that never says "no further line" cannot keep us here.
constexpr int most_journal_lines = 1'000'000;

QString money(const Decimal& value) {
    return value.text(2);
}

// Day, month and year run together with leading zeros: the seventh of May begins with 0705.
QString day(const QDate& date) {
    return date.toString("ddMMyyyy");
}

}  // namespace

// Uses only the last 14 characters, read as ddMMyyyyhhmmss, so anything before them is ignored. A
// shorter reply gives empty text, which the callers treat as a failed reading.
QString Eefox::shown_clock(const QString& reply) {
    const QString d = reply.right(14);
    if (d.size() < 14)
        return {};
    return d.mid(0, 2) + "." + d.mid(2, 2) + "." + d.mid(4, 4) + " " + d.mid(8, 2) + ":" +
           d.mid(10, 2) + ":" + d.mid(12, 2);
}

bool Eefox::x_duzaver() {
    return operation([&]() -> bool {
        if (!open_link() || !state_check())
            return false;
        if (!command("printXReport", {""})) {
            port_close();
            return false;
        }
        // The result is not used: the report itself is already printed, and the list of payments
        // is an addition to it.
        rozpis_platidiel();
        port_close();
        return true;
    });
}

// Prints the daily closure, then the list of payments, and records the closure last, so the list
// is made from the day's movements as they stood before that record.
bool Eefox::z_duzaver() {
    return operation([&]() -> bool {
        if (!open_link() || !state_check())
            return false;
        if (!command("printZReport", {""}, "Denná uzávierka"))
            return false;
        dialogs().show({"Denná uzávierka bola vykonaná.", "Denná uzávierka", Icon::Information,
                        Buttons::Ok, Answer::Ok, 3000ms});
        // If the movements could not be read, no closure is recorded, yet the method still returns
        // true because the register has printed its report.
        if (rozpis_platidiel())
            record_movement(movement::closure, "", 0, "", "");
        return true;
    });
}

bool Eefox::period_obdobie(const QDate& od, const QDate& po) {
    return operation([&]() -> bool {
        if (!od.isValid() || !po.isValid()) {
            dialogs().stop("Nesprávny parameter dátumov!", "Periodická uzávierka");
            return false;
        }
        if (!open_link())
            return false;
        if (const int result = send("printReport", {"2", "2", day(od), day(po)})) {
            // A period without a closure gets a plain message of its own, but it still counts as
            // failure, since nothing was printed.
            dialogs().stop(result == no_closure_in_period
                               ? QString("Vo vybranom období nebola žiadna uzávierka.")
                               : popis_chybu(result),
                           "Periodická uzávierka");
            return false;
        }
        return true;
    });
}

bool Eefox::kopia_doklad() {
    return operation([&]() -> bool {
        if (!open_link())
            return false;
        // The result is kept so that the link is closed after success and failure alike.
        const bool ok = command("printDuplicateReceipt", {""});
        port_close();
        return ok;
    });
}

// Only "2" selects the second drawer; any other text, even an empty one, opens the first.
bool Eefox::otvor_zasuvku(const QString& zasuvka) {
    return operation([&]() -> bool {
        return with_link([&] { return command("openDrawer", {zasuvka == "2" ? "2" : "1"}); });
    });
}

// Prints invoice payments one by one and, with platidla off, the card and cheque sums of the open
// day. False means that the movements could not be read, not that there was nothing to print.
bool Eefox::rozpis_platidiel() {
    return operation([&]() -> bool {
        Records day_rows;
        try {
            day_rows = ekasa::open_day(context(), _r_kasa);
        } catch (const Error&) {  // Without the log there is nothing to list; the caller is told.
            return false;
        }
        // The non-fiscal document is begun by the first printed row, so a day with nothing to list
        // produces no empty slip.
        bool begun = false;
        const auto print = [&](const QString& line) {
            if (!begun) {
                dll_->BeginNonFiscal(hndl_fp);
                begun = true;
            }
            dll_->PrintNormal(hndl_fp, bytes(line).constData());
        };
        const QString stars(40, u'*');
        Decimal card, voucher;
        bool listed = false;
        for (const Record& row : day_rows) {
            // Card and cheque amounts are summed over all rows, so this must stay before the test
            // that skips everything but invoice payments.
            card += row.get(s_posden::karta);
            voucher += row.get(s_posden::sek);
            if (row.get(s_posden::typ_dokl) != movement::invoice_payment)
                continue;
            if (!listed) {
                print(QString(13, u' ') + "Úhrady faktúr ");
                print(stars);
                listed = true;
            }
            // A date of up to 10 characters, a space, 17 for the invoice, 8 for the amount and 4
            // for the currency fill the 40 columns of the star row.
            print(row.get(s_posden::datum).date().toString("d.M.yyyy") + " " +
                  pad_right(row.get(s_posden::faktura).trimmed(), 17) +
                  pad_left(money(row.get(s_posden::celkom)), 8) + " EUR");
        }
        if (listed)
            print(stars);
        if (!platidla && (!card.is_zero() || !voucher.is_zero())) {
            print(QString(10, u' ') + "Rozpis platidiel");
            print(stars);
            if (!card.is_zero())
                print(pad_right("Platba kartou", 28) + pad_left(money(card), 8) + " EUR");
            if (!voucher.is_zero())
                print(pad_right("Platba šekom", 28) + pad_left(money(voucher), 8) + " EUR");
            print(stars);
        }
        // The closing call belongs only to a document that was begun; with no printed row both are
        // left out.
        if (begun) {
            for (int line = 0; line < 10; ++line)
                dll_->PrintRecMessage(hndl_fp, 3, "");
            dll_->EndNonFiscal(hndl_fp, "true");
        }
        return true;
    });
}

// Asks the register for one number. A refused command and a missing reply both give zero. The
// command's name and fields are passed along as the label of the figure being read.
Decimal Eefox::figure(const char* name, const QStringList& fields) {
    if (send(name, fields) != 0)
        return {};
    return read_figure(reply().value_or(QString()), QString(name) + " " + fields.join(u' '));
}

Decimal Eefox::read_figure(const QString& answer, const QString& field) {
    // An empty answer is a figure the device has not counted yet.
    return answer.trimmed().isEmpty() ? Decimal() : reply_number(answer, field.trimmed());
}

// Works out the cash in the drawer in one of two ways, depending on whether the register counts by
// means of payment. The figures gather in a local value and reach the caller only when complete.
bool Eefox::stav_zasuvky(DrawerFigures& efox_rozpis) {
    return operation([&]() -> bool {
        if (!open_link())
            return false;
        DrawerFigures f;
        f.podpora = platidla;
        const Decimal total = figure("getData", {"2", ""});
        if (platidla) {
            f.n_hot = figure("getData", {"62", "1"});
            // The 2 and 3 at the end of these requests are the codes that means() gives to cheque
            // and card.
            f.d_sek = figure("getData", {"11", "2"});
            f.n_sek = figure("getData", {"62", "2"});
            f.d_karta = figure("getData", {"11", "3"});
            f.n_karta = figure("getData", {"62", "3"});
            f.vklad = figure("getData", {"8", ""});
            f.n_vklad = figure("getData", {"41", ""});
            f.vyber = figure("getData", {"9", ""});
            f.n_vyber = figure("getData", {"42", ""});
            f.d_fakt = figure("getTotalizer", {"1", "0", "16"});
            f.d_refund = figure("getTotalizer", {"1", "0", "7"});
            f.n_fakt = figure("getCounter", {"1", "0", "16"});
            // Cash is what remains of the total: 100 less 10 by cheque and 30 by card gives 60.
            // With 20 deposited and 5 withdrawn the drawer holds 75.
            f.d_hot = total - f.d_sek - f.d_karta;
            f.zasuvka = f.d_hot + f.vklad - f.vyber;
        } else {
            // Here d_hot stays the whole total, with cards and cheques still in it; they are taken
            // off only in the sum for the drawer.
            f.d_hot = total;
            Records day_rows;
            try {
                day_rows = ekasa::open_day(context(), _r_kasa);
            } catch (const Error& error) {
                // Without the day's movements the drawer is not known: zeros would pass for it.
                port_close();
                // The caller's figures are cleared, so those of an earlier reading cannot be taken
                // for the present state.
                efox_rozpis = {};
                dialogs().stop("Denné pohyby pokladnice sa nepodarilo načítať, stav zásuvky nie "
                               "je známy.\n" +
                                   error.text(),
                               "Stav zásuvky");
                return false;
            }
            for (const Record& row : day_rows) {
                f.d_karta += row.get(s_posden::karta);
                f.d_sek += row.get(s_posden::sek);
                if (row.get(s_posden::typ_dokl) == movement::cash) {
                    // Deposits and withdrawals share one movement type and differ by sign: 20 is
                    // added to vklad, -5 to vyber.
                    const Decimal amount = row.get(s_posden::celkom);
                    (amount > Decimal() ? f.vklad : f.vyber) += amount;
                }
            }
            // vyber is negative in this branch, so it is added: 100 + 20 - 30 - 10 + (-5) gives
            // 75, as in the other branch.
            f.zasuvka = f.d_hot + f.vklad - f.d_karta - f.d_sek + f.vyber;
        }
        efox_rozpis = f;
        port_close();
        return true;
    });
}

bool Eefox::nastav_cas() {
    return operation([&]() -> bool {
        if (!open_link())
            return false;
        const DateTime moment = context().clock.now();
        // The computer's own time is sent as ddMMyyyyhhmmss, the same order that shown_clock
        // reads.
        const int result = send(
            "setDate", {moment.date().toString("ddMMyyyy") + moment.time().toString("hhmmss")});
        port_close();
        if (result != 0) {
            dialogs().stop(popis_chybu(result));
            return false;
        }
        dialogs().inform("Dátum a čas bol úspešne zapísaný", "Zmena dátumu v eKase EFox");
        return true;
    });
}

bool Eefox::nacitaj_datum() {
    if (!open_link())
        return false;
    const int result = send("getDate", {"4"});
    // The reply is fetched while the link is still open, and only if the command succeeded.
    const std::optional<QString> answer = result == 0 ? reply() : std::nullopt;
    port_close();
    if (!answer) {
        dialogs().stop(popis_chybu(result));
        return false;
    }
    info_datumcas = shown_clock(*answer);
    return !info_datumcas.isEmpty();
}

bool Eefox::nacitaj_obchodny_den() {
    // A handle of 0 means that no link is open. read_zurnal_sd calls this inside its own link and
    // goes on using it, so only a link opened here may be closed here.
    const bool opened_here = hndl_fp == 0;
    if (!open_link())
        return false;
    info_datumcas.clear();
    const int result = send("getDate", {"6"});
    const std::optional<QString> answer = result == 0 ? reply() : std::nullopt;
    if (opened_here)
        port_close();
    if (!answer) {
        dialogs().stop(popis_chybu(result));
        return false;
    }
    // The first ten characters of the shown clock are the date. An unusable reply gives empty
    // text, hence an invalid date and a return of false.
    info_obchodnyden = QDate::fromString(shown_clock(*answer).left(10), "dd.MM.yyyy");
    return info_obchodnyden.isValid();
}

// Exports and then clears the text journal and after it the binary one. If a step fails the rest
// is left undone, but a journal already cleared stays cleared.
bool Eefox::read_zurnal() {
    return operation([&]() -> bool {
        if (!open_link())
            return false;
        const struct {
            const char* digit;
            const char* reading;
            const char* clearing;
        } journals[] = {{"1", "Čítanie textového žurnálu", "Mazanie textového žurnálu"},
                        {"2", "Čítanie binárneho žurnálu", "Mazanie binárneho žurnálu"}};
        for (const auto& [digit, reading, clearing] : journals) {
            // Export must come before clearing: a failed export returns at once, so that journal
            // is not cleared.
            for (const auto& [name, notice] :
                 {std::pair{"exportJournal", reading}, {"clearJournal", clearing}}) {
                const Notice shown(dialogs(), notice);
                if (const int result = send(name, {digit})) {
                    dialogs().stop(popis_chybu(result), notice);
                    return false;
                }
            }
        }
        return true;
    });
}

// Appends lines until the register says there are no more. Other errors are written into the text
// itself, so what was read before them is kept. line belongs to the caller and also counts towards
// the limit across several calls.
void Eefox::journal_lines(const char* name, const QStringList& fields, int& line, QString& text) {
    for (; line <= most_journal_lines; ++line) {
        if (const int result =
                send(name, QStringList(fields) << pad_left(QString::number(line), 10))) {
            if (result != no_further_line)
                text += popis_chybu(result) + "\r";
            return;
        }
        const std::optional<QString> answer = reply();
        if (!answer) {
            text += err_text + "\r";
            return;
        }
        text += *answer + "\r";
    }
}

// Has no separate sign of failure: an error ends up as the last line of the returned text.
QString Eefox::read_zurnal_jsm(const QString& typ_zurnalu) {
    QString text;
    int line = 1;
    journal_lines("getJournalLine", {typ_zurnalu}, line, text);
    return text;
}

bool Eefox::read_zurnal_sd(const QDate& datum_zurnal) {
    return operation([&]() -> bool {
        return with_link([&]() -> bool {
            if (!datum_zurnal.isValid())
                return false;
            nacitaj_obchodny_den();
            // The journal of the current business day is read directly; other days are looked up
            // among the backups.
            if (datum_zurnal == info_obchodnyden) {
                zurnal_txt = read_zurnal_jsm("1");
                return true;
            }
            if (const int result = send("getJournalBackupInfo", {"1", "2", day(datum_zurnal)})) {
                dialogs().stop(popis_chybu(result), "getJournalBackupInfo");
                return false;
            }
            QByteArray buffer(251, ' ');
            // The return value is what matters: negative is an error, 0 means no journal for that
            // day, and a positive value is the number of segments to read.
            const int segments = dll_->GetLastCommandResponse(hndl_fp, buffer.data(), 250);
            if (segments < 0) {
                dialogs().stop(popis_chybu(segments));
                return false;
            }
            if (segments == 0) {
                dialogs().stop("Na SD karte v FP som nenašiel žurnál s dátumom " +
                                   datum_zurnal.toString("d.M.yyyy"),
                               "Čítanie žurnálu z SD karty v FP");
                return false;
            }
            QString text;
            int line = 1;
            // Segments are numbered from 1, and each must be opened before its lines can be asked
            // for.
            for (int segment = 1; segment <= segments; ++segment) {
                if (const int result = send("openJournalSegment", {"1", "2", day(datum_zurnal),
                                                                   QString::number(segment)})) {
                    dialogs().stop(popis_chybu(result), "openJournalSegment");
                    return false;
                }
                // The lines are counted on from one segment to the next.
                journal_lines("getJournalSegmentLine", {}, line, text);
            }
            // Set only after every segment was opened, so a failure on the way leaves the earlier
            // text in place.
            zurnal_txt = text;
            return true;
        });
    });
}

// value() gives empty text for a missing row, so a short list simply leaves that row of the
// display blank. The results of the display commands do not affect the return value.
bool Eefox::display_text(const QStringList& rows) {
    return operation([&]() -> bool {
        return with_link([&] {
            send("clearDisplay", {"0"});
            send("displayTextAt", {"1", "1", rows.value(0)});
            send("displayTextAt", {"2", "1", rows.value(1)});
            return true;
        });
    });
}

// Without arguments it shows the two stored texts, or sends an empty text if both are empty. With
// any argument it writes only that text, taking a missing row or column as 0.
bool Eefox::display_xy(std::optional<int> riadok, std::optional<int> stlpec, const QString& text) {
    // cash_receipt calls this with its link open and closes it afterwards, so the link is closed
    // here only if it was opened here.
    const bool opened_here = hndl_fp == 0;
    if (!open_link())
        return false;
    if (riadok || stlpec || !text.isEmpty()) {
        send("displayTextAt",
             {QString::number(riadok.value_or(0)), QString::number(stlpec.value_or(0)), text});
    } else if (!crektext1.isEmpty() || !crektext2.isEmpty()) {
        send("clearDisplay", {"0"});
        send("displayTextAt", {"1", "1", crektext1});
        send("displayTextAt", {"2", "1", crektext2});
    } else {
        send("displayTextAt", {"0", "0", ""});
    }
    if (opened_here)
        port_close();
    return true;
}

}  // namespace ravik
