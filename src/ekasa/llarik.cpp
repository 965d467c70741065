/*
 * Turns each register operation into a text request, trades it for a reply through files in the
 * exchange folder, and reads results out of that reply. An operation builds its lines on top of
 * `head`, and `registered` passes them through `txtbatch` to `send_to_iskfile`, which writes the
 * file, waits in `take_reply` and judges the answer. `holds_awaited` decides whether a settled
 * reply may be taken yet, using the keys that `registered` left in `awaited_`. The answer stays in
 * `txtresponse` until the next exchange overwrites it, so an operation must read its values before
 * starting another. `zististatus` stands apart: it only writes a request and touches none of this
 * state.
 */
#include "ekasa/llarik.h"

#include "platform/core/device_reply.h"

#include "frame/startapp.h"
#include "platform/core/code_page.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "schema/cash_registers.h"
#include "schema/environment.h"
#include "schema/partner.h"

namespace ravik {
namespace {

using namespace std::chrono_literals;

constexpr auto crlf = "\r\n";
// Forty characters, the width to which the rows of the non-fiscal slip and the footers are laid
// out; a change here must go with a change of those widths.
const QString dashes(40, u'-');
// Together with the pause, up to 101 x 100 ms, about 10 seconds, for the agent to take the
// request.
constexpr int pickup_looks = 101;
constexpr auto pickup_pause = 100ms;
// Up to 300 x 200 ms, one minute, for the reply, counted from the end of the pickup wait.
constexpr int reply_looks = 300;
constexpr auto reply_pause = 200ms;
// Put into `txtresponse` before the waiting starts, so it is what the user sees after a timeout.
// It must neither start with "OK" nor contain "[405]", or silence would count as success.
constexpr auto no_reply = "Odpoveď neprišla v stanovenom limite...";
/// The agent may write its reply in place: the reply is taken once it has not changed over this
/// many looks (2 seconds), and a registered receipt's only once it also holds its UID and OKP. An
/// agent that renames a whole reply into place is read as soon.
constexpr int quiet_looks = 10;
/// A reply of a few lines; anything larger is no reply of the agent's.
constexpr qint64 largest_reply = 64 * 1024;

/// A value that cannot add fields or lines to the request.
QString field(const QString& value) {
    // Each separator becomes one space instead of being dropped, so "a;b" gives "a b" and text
    // that was already padded keeps its width.
    QString text = value;
    for (QChar& c : text)
        if (c == u';' || c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

QString amount(const Decimal& value) {
    return value.text(2);
}

// Cuts to `width` first, so the space before is never negative. An odd remainder goes to the
// right: 7 characters in 40 leave 33, which makes 16 spaces before and 17 after.
QString centred(const QString& text, int width) {
    const QString trimmed = text.trimmed().left(width);
    const auto before = (width - trimmed.size()) / 2;
    return pad_right(QString(before, u' ') + trimmed, width);
}

}  // namespace

Llarik::Llarik(FiskInputs inputs) : FiskZariadenie(std::move(inputs)) {
    // The parameter has been moved from and hides the base's accessor of the same name; `this->`
    // is what reaches the stored inputs.
    const Record& row = this->inputs().kasa;
    rport = row.get(s_kasy::rport).trimmed();
    isk_kp = row.get(s_kasy::kp).trimmed();
    // The scheme is added here, so the column must hold the address without it.
    isk_tcp = "http://" + row.get(s_kasy::ip_adresa).trimmed();
    isk_username = row.get(s_kasy::username).trimmed();
    try {
        isk_password = context().oapp.unseal(row.get(s_kasy::password)).trimmed();
    } catch (const Error& error) {
        // Kept instead of thrown, so the driver can still be built; `send_to_iskfile` reports this
        // text before it touches the folder.
        unseal_failure_ = error.text();
    }
    pata1 = row.get(s_kasy::pata1).trimmed();
    pata2 = row.get(s_kasy::pata2).trimmed();
    // The default "D" contains none of the letters that `tlacfis` looks for, so an empty setting
    // prints items with no additional text, stock number or EAN.
    polia_tl = row.get(s_kasy::polia_tl).trimmed();
    if (polia_tl.isEmpty())
        polia_tl = "D";
    const Startapp& oapp = context().oapp;
    cuser = oapp.cuzivatel.trimmed().isEmpty() ? oapp.cusername : oapp.cuzivatel;
}

// The password is a parameter because the line is built twice: with the real one in `head`, and
// with an empty one for the readable copy of the request. The copy is made by replacing the first
// text with the second, so both must come from here.
QString Llarik::set_line(const QString& password) const {
    return "SET;" + field(isk_kp) + ";" + field(isk_tcp) + ";" + field(isk_username) + ";" +
           field(password);
}

// Ends without a CRLF: callers either join more lines to it or add the line end themselves.
QString Llarik::head(const QString& job) const {
    return QStringList{"ENC;windows-1250", set_line(isk_password), "JOB;" + job}.join(crlf);
}

// Gives the form 2024-03-05T14:07:09, with no zone offset.
QString Llarik::now() const {
    const DateTime moment = context().clock.now();
    return moment.date().toString("yyyy-MM-dd") + "T" + moment.time().toString("hh:mm:ss");
}

// The first matching line wins and a missing key gives an empty string. The semicolon is part of
// the match, so "UID" does not find a line of a longer key that begins with it; everything after
// it is the value, further semicolons included.
QString Llarik::reply_value(const QString& reply, const QString& key) {
    for (QStringView line : QStringView(reply).split(u'\n')) {
        while (line.endsWith(u'\r'))
            line.chop(1);
        if (line.startsWith(key + ";"))
            return line.mid(key.size() + 1).toString();
    }
    return {};
}

RegisterOperations Llarik::operations() {
    RegisterOperations all = common_operations();
    // The list that `closures` returns lives until the loop ends, so its elements can be moved out
    // instead of copied.
    for (RegisterOperation& operation : closures())
        all.push_back(std::move(operation));
    all.push_back(day_figures());
    return all;
}

bool Llarik::tlacfis(bool reprint) {
    return operation([&]() -> bool {
        const ReceiptInputs& i = in;
        // A new receipt names only a number that the caller gave it; a reprint names the last one.
        const QString paragon = reprint && i.paragon.isEmpty() ? out.cdoklad : i.paragon;
        // A reprint sends the same fields as a new receipt under another job, so `in` and the item
        // lines must still describe the receipt. The closing CRLF lets the item lines be appended
        // directly.
        QString request = QStringList{head(reprint ? "PRINT_RECEIPT" : "REGISTER_RECEIPT"),
                                      "AMOUNT;" + amount(i.n_celkomsdph),
                                      "CREATE_DATE;" + now(),
                                      "ISSUE_DATE;" + now(),
                                      "TYPE;PD",
                                      "PARAGON_NUMBER;" + field(paragon),
                                      "TAX_BASE_BASIC;" + amount(i.n_cena2),
                                      "BASIC_VAT_AMOUNT;" + amount(i.n_dan2),
                                      "TAX_BASE_REDUCED;" + amount(i.n_cena1),
                                      "REDUCED_VAT_AMOUNT;" + amount(i.n_dan1),
                                      "TAX_FREE_AMOUNT;" + amount(i.n_cena0),
                                      "CASH_AMOUNT;" + amount(i.n_prijate),
                                      "CARD_AMOUNT;" + amount(i.n_karta),
                                      "VOUCHER_AMOUNT;" + amount(i.n_sek),
                                      "EXPENSE_AMOUNT;" + amount(i.n_vratit)}
                              .join(crlf) +
                          crlf;
        const int stock_width = context().oapp.npmsklcis;
        for (const ReceiptLine& line : inputs().skv) {
            // The sign of the quantity alone makes a line a return; one receipt may mix both
            // kinds. "V" carries the UID of the original receipt in its last field, "VO" is used
            // when none is known.
            const bool returned = line.mnozstvo < Decimal();
            const QString type = !returned ? "K" : i.uid_ret.isEmpty() ? "VO" : "V";
            QString name = line.druh.trimmed().remove(u'"');
            if (polia_tl.contains(u'T'))
                name += " " + line.dopl_text.trimmed();
            // The quantity goes out without its sign while the amount keeps it: -2 pieces at 1.50
            // are sent as 2.00 and -3.00.
            const Decimal quantity = returned ? -line.mnozstvo : line.mnozstvo;
            request += QStringList{"ITEM",
                                   type,
                                   field(name),
                                   line.dan.rounded().text(),
                                   amount(quantity),
                                   amount(line.mnozstvo * line.cenasdph),
                                   field(line.mer_jed.trimmed()),
                                   returned ? field(i.uid_ret) : QString()}
                           .join(';') +
                       crlf;
            // Stays empty when neither letter is set, and the item is then followed by a blank
            // line.
            QString after;
            if (polia_tl.contains(u'S') || polia_tl.contains(u'E')) {
                after = "ITEM-AFTER;";
                if (polia_tl.contains(u'S'))
                    after += pad_right(field(line.sklcis), stock_width);
                // The 42 includes the 11 characters of "ITEM-AFTER;". Without a stock number the
                // EAN is padded to 31 characters; after one of 13 characters, to 18.
                if (polia_tl.contains(u'E'))
                    after += pad_left(field(line.jkpov.trimmed()), 42 - after.size());
            }
            request += after + crlf;
        }
        // Both the amount and the percentage must be set, otherwise the discount lines are left
        // out. The discount is printed negated, so 5.00 shows as -5.00.
        if (i.n_zlavasdph != Decimal() && i.n_zlavaperc != Decimal()) {
            request += "ADDCS-ITEMS;Celkom bez zľavy" + QString(15, u' ') +
                       pad_left(amount(i.n_celkombezzlsdph), 10) + crlf;
            request += "ADDCS-ITEMS;Zľava na doklad " +
                       pad_left(i.n_zlavaperc.rounded().text(), 2) + "%" + QString(7, u' ') +
                       pad_left(amount(-i.n_zlavasdph), 10) + crlf;
            request += "ADDCS-ITEMS;" + dashes + crlf;
        }
        // One footer is enough for the block; the missing one is skipped, and the blank lines
        // around it are sent once.
        if (!pata1.isEmpty() || !pata2.isEmpty()) {
            request += QString("ADDCS-PAY; ") + crlf;
            for (const QString& footer : {pata1, pata2})
                if (!footer.isEmpty())
                    request += "ADDCS-PAY; " + centred(field(footer), 40) + crlf;
            request += QString("ADDCS-PAY; ") + crlf;
        }
        if (!reprint && i.ncopies > 0)
            request += QString(crlf) + "COPIES;1" + crlf;
        // A reprint is registered already; a new receipt is known by its UID and OKP.
        if (!registered(request, reprint ? QStringList() : QStringList{"UID", "OKP"}))
            return false;
        // Copied out now because the next exchange replaces `txtresponse`. A key that the reply
        // lacks leaves its field empty, as the UID may be for a receipt stored off line.
        out.okp = reply_value("OKP");
        out.uid = reply_value("UID");
        out.cdoklad = reply_value("NUMBER");
        // The number belongs to one receipt and must not pass to the next. A failed attempt
        // returns earlier and keeps it, so a retry names the same number.
        if (!reprint)
            in.paragon.clear();
        return true;
    });
}

bool Llarik::uhrada_fa(const QString& popis, const Decimal& suma, const QString& typ) {
    return operation([&]() -> bool {
        // Only zero is refused here; a negative sum goes on to the register with its sign.
        if (suma == Decimal()) {
            dialogs().stop("Chýba suma úhrady faktúry...", "Pokladnica");
            return false;
        }
        // The payment is wholly by card or not at all: 120.00 with type "K" sends 120.00 as the
        // card amount, any other type sends 0.
        QStringList lines{head("REGISTER_RECEIPT"), "AMOUNT;" + amount(suma),
                          "CARD_AMOUNT;" + (typ == "K" ? amount(suma) : QString("0")),
                          "INVOICE_NUMBER;" + field(popis.trimmed())};
        const std::optional<Record>& customer = inputs().partner;
        // The customer is named only when `ctextdole` is filled and a partner record is present;
        // the second test also guards the dereferences below. Otherwise a blank line takes the
        // place of these fields.
        if (!in.ctextdole.isEmpty() && customer) {
            lines << "CUS-ADR;" + field(customer->get(partner::psc)) + ";" +
                         field(customer->get(partner::mesto).trimmed()) + ";" +
                         field(customer->get(partner::adresa).trimmed()) + ";;"
                  << "CUS-IC_DPH;" + field(customer->get(partner::drc))
                  << "CUS-ICO;" + field(customer->get(partner::ico))
                  << "CUS-NAME;" + field(customer->get(partner::nazov).trimmed());
        } else {
            lines << QString();
        }
        lines << "CREATE_DATE;" + now() << "ISSUE_DATE;" + now() << "TYPE;UF";
        return registered(lines.join(crlf));
    });
}

// The description is not sent, so this parameter has no effect on the request.
bool Llarik::vklad(const Decimal& suma, const QString&) {
    return operation([&]() -> bool {
        if (!cash_amount_given(dialogs(), suma, true))
            return false;
        return registered(QStringList{head("REGISTER_RECEIPT"), "AMOUNT;" + amount(suma),
                                      "CREATE_DATE;" + now(), "ISSUE_DATE;" + now(), "TYPE;VK"}
                              .join(crlf));
    });
}

// Callers pass the sum without a sign; the minus is put on here, so 50.00 goes out as -50.00 under
// the type "VY".
bool Llarik::vyber(const Decimal& suma, const QString&) {
    return operation([&]() -> bool {
        if (!cash_amount_given(dialogs(), suma, false))
            return false;
        return registered(QStringList{head("REGISTER_RECEIPT"), "AMOUNT;" + amount(-suma),
                                      "CREATE_DATE;" + now(), "ISSUE_DATE;" + now(), "TYPE;VY"}
                              .join(crlf));
    });
}

// The drawer argument is ignored: the request names pin 2 in every case.
bool Llarik::otvor_zasuvku(const QString&) {
    return operation([&]() -> bool { return registered(head("OPEN_DRAWER") + crlf + "PIN;2"); });
}

// Does not enter `operation` itself; `x_duzaver` and `z_duzaver` do that around it.
bool Llarik::closure(const QString& type) {
    return registered(
        QStringList{head("CLOSURE_REPORT"), "TYPE;" + type, "CREATED-BY;" + field(cuser)}.join(
            crlf));
}

bool Llarik::x_datastate() {
    return operation([&]() -> bool {
        // An X closure with NOPRINT set is used as a query: its reply carries the day's figures
        // that are read below.
        const QString request =
            QStringList{head("CLOSURE_REPORT"), "TYPE;X",
                        "CREATED-BY;" + field(context().oapp.cuzivatel), "NOPRINT;1"}
                .join(crlf);
        if (!registered(request))
            return false;
        // A figure that the agent leaves out has nothing counted; one that is there must read.
        const auto number = [this](const QString& key) {
            const QString value = reply_value(key);
            return value.trimmed().isEmpty() ? Decimal() : reply_number(value, key);
        };
        x.x_trzba = number("TOTAL_POSITIVE");
        x.x_refund = number("TOTAL_NEGATIVE");
        x.x_doklady = number("COUNT");
        x.x_faktury = number("INVOICE");
        x.x_karta = number("CARD");
        x.x_sek = number("VOUCHER");
        x.x_zasuvka_ps = number("INITIAL");
        x.x_zasuvka_ks = number("BALANCE");
        x.x_vklad = number("DEPOSIT");
        x.x_vyber = number("WITHDRAWAL");
        // Agents differ in the sign of the refunds; either way they are taken out of the cash.
        const Decimal refunds = x.x_refund < Decimal() ? -x.x_refund : x.x_refund;
        // With takings of 100.00, refunds of 10.00 or -10.00, 30.00 by card and 5.00 in vouchers,
        // the cash is 55.00. Deposits and withdrawals are not part of it.
        x.x_hot = x.x_trzba - refunds - x.x_karta - x.x_sek;
        return true;
    });
}

bool Llarik::tlacnonfiskal() {
    return operation([&]() -> bool {
        // Read once, so the date and the time on the slip belong to the same moment even around
        // midnight.
        const DateTime moment = context().clock.now();
        QStringList text{context()[f_nazov].trimmed(),
                         "DOKLAD c. " + inputs().doklad.trimmed() + " " +
                             moment.date().toString("dd.MM.yyyy") + " " +
                             moment.time().toString("hh:mm:ss"),
                         "", dashes};
        Decimal total;
        for (const NonFiscalLine& line : inputs().skvnonfis) {
            // The columns add up to the 40 of the dashes: 25 for the name, a space, 5 for the
            // quantity, two spaces and 7 for the price. The total's row is 30 + 10.
            text << pad_right(line.druh.left(25), 25) + " " + pad_left(line.mnozstvo.text(1), 5) +
                        "  " + pad_left(line.cenasdph.text(2), 7);
            // Line values are summed unrounded; two decimals are applied only when the total is
            // printed.
            total += line.mnozstvo * line.cenasdph;
        }
        text << dashes << pad_right("Cena celkom", 30) + pad_left(total.text(2), 10) << ""
             << "";
        QString request = head("PRINT_CONTENT") + crlf;
        for (const QString& line :
             {dashes, QString("           NEFISKALNY DOKLAD"), dashes, QString(" ")})
            request += "ADD-TEXT;" + line + crlf;
        // These lines hold stored names, so each passes through `field`; a semicolon or line break
        // in one would otherwise split the command.
        for (const QString& line : text)
            request += "ADD-TEXT;" + field(line) + crlf;
        // The request already ends in a CRLF, so this one makes a blank line before the cut.
        request += QString(crlf) + "CUT;2";
        return registered(request);
    });
}

bool Llarik::print_content() {
    return registered(
        QStringList{head("PRINT_CONTENT"), "ADD-TEXT;text to print", "CUT;10"}.join(crlf));
}

// `report` silences only the success message; a failure has already been shown by
// `exchange_failed`.
bool Llarik::device_status(bool report) {
    if (!registered(head("DEVICE_STATUS")))
        return false;
    if (report)
        dialogs().inform(QString(system_name) + " LLarik je pripojená...", "Test pripojenia");
    return true;
}

// True means only that the file was written, not that the register answered.
bool Llarik::zististatus() {
    try {
        write_file(QDir(rport).filePath(vstup), encode(head("DEVICE_STATUS")).bytes);
    } catch (const Error& error) {
        return exchange_failed(error.text());
    }
    return true;
}

bool Llarik::registered(const QString& request, const QStringList& awaited) {
    txtbatch = request;
    awaited_ = awaited;
    const bool taken = send_to_iskfile();
    // Cleared so that a direct call of `send_to_iskfile` does not wait for the keys of an earlier
    // receipt.
    awaited_.clear();
    return taken;
}

// The result is false in every case, so callers can report and fail in one return statement.
bool Llarik::exchange_failed(const QString& text) {
    dialogs().stop(text, QString("Chyba komunikácie ") + system_name);
    return false;
}

// True means that waiting longer is pointless, not that the register accepted the request; that is
// judged at the end of `send_to_iskfile`.
bool Llarik::holds_awaited(const QString& reply) const {
    const bool offline = reply.contains("[405]");
    if (!reply.startsWith("OK") && !offline)
        return true;  // A refusal carries nothing more to wait for.
    // The added line feed lets a key on the very first line be found by the same search, which
    // matches only at the start of a line.
    const QString lines = "\n" + reply;
    for (const QString& key : awaited_) {
        if (offline && key == "UID")
            continue;  // Stored off line, the receipt gets its UID only once it is sent.
        // A value ends at its line feed: one that has none yet may still grow.
        const qsizetype line = lines.indexOf("\n" + key + ";");
        // The search starts just past the feed that precedes the key, so it finds the one that
        // ends the value. "OK\nUID;AB" is still incomplete; with a line feed after "AB" it is
        // whole.
        if (line < 0 || lines.indexOf(u'\n', line + 1) < 0)
            return false;
    }
    return true;
}

bool Llarik::take_reply(const QString& reply) {
    Clock& clock = context().clock;
    std::optional<std::pair<qint64, QDateTime>> seen;
    int quiet = 0;
    for (int look = 0; look < reply_looks; ++look) {
        clock.pause(reply_pause);
        // Built anew at each look, because a QFileInfo keeps the size and time that it has once
        // read.
        const QFileInfo info(reply);
        if (!info.exists() || info.size() == 0) {
            // Forgetting the last state makes the count of quiet looks start again at 0 when the
            // file reappears, even with the same size and time.
            seen.reset();
            continue;
        }
        if (info.size() > largest_reply) {
            txtresponse = QString("Odpoveď pokladnice je dlhšia ako %1 kB, nedá sa prečítať.")
                              .arg(largest_reply / 1024);
            return false;
        }
        const std::pair now{info.size(), info.lastModified()};
        // The first sight of a state counts 0, so a reply is read at the eleventh look that finds
        // it the same, two seconds after the first. A change of size or time starts the count
        // again.
        quiet = seen == now ? quiet + 1 : 0;
        seen = now;
        if (quiet < quiet_looks)
            continue;
        const QByteArray bytes = read_file(reply);
        if (bytes.size() != now.first)  // It changed as it was read.
            continue;
        const QString text = decode(bytes);
        // A writer that paused longer than the quiet time has not yet written what the
        // operation keeps; the rest of the wait is its. A reply that never brings it is taken as
        // it stands once the wait is over, as the register took the receipt all the same.
        if (look + 1 < reply_looks && !holds_awaited(text))
            continue;
        txtresponse = text;
        remove_file(reply);
        return true;
    }
    // `txtresponse` is left as the caller set it, so the timeout text stands.
    return false;
}

bool Llarik::send_to_iskfile() {
    if (!unseal_failure_.isEmpty())
        return exchange_failed(unseal_failure_);
    // The empty path is tested by itself because QDir takes it as the program's working directory.
    if (rport.isEmpty() || !folder_exists(rport))
        return exchange_failed(
            QString("Priečinok %1 na výmenu súborov s pokladnicou nie je dostupný, operácia sa "
                    "neuskutočnila.")
                .arg(rport));
    const QDir folder(rport);
    const QString request = folder.filePath(vstup);
    const QString reply = folder.filePath(vystup);
    Clock& clock = context().clock;
    bool has_reply = false;
    bool is_lost = false;
    try {
        // The old reply must go before the new request is written, or an answer to an earlier
        // operation could be taken for this one's.
        remove_file(reply);
        write_file(request, encode(txtbatch).bytes);
        // The copy is for people to read, so it keeps no password.
        const QString copy = QString(txtbatch).replace(set_line(isk_password), set_line({}));
        write_file(folder.filePath("vymenareq.csv"), encode(copy).bytes);
        txtresponse = no_reply;
        {
            const ProgressScope waiting(context().progress,
                                        QString("Komunikácia LLARIK ") + system_name + "...");
            // The agent shows that it took the request by removing the file. Running out of looks
            // is no error here: the reply is waited for all the same.
            for (int look = 0; look < pickup_looks && file_exists(request); ++look)
                clock.pause(pickup_pause);
            has_reply = take_reply(reply);
        }
        // What the agent has not taken is taken back; what it has, it may still register. A
        // request that was answered is removed all the same: it carries the password.
        is_lost = !remove_file(request) && !has_reply;
        // Written after a timeout too, and then holds the text that the user is shown.
        write_file(folder.filePath("vymenaresp.csv"), encode(txtresponse).bytes);
        // The hyphen in the pattern keeps `vstup.csv` itself out of this sweep.
        for (const QString& left : list_files(rport, "vstup-*"))
            remove_file(left);
    } catch (const Error& error) {
        // Whatever failed, no request may stay for the agent to register later.
        try {
            remove_file(request);
        } catch (const Error&) {  // The folder is gone; so is the request.
        }
        return exchange_failed(error.text());
    }
    // "[405]" counts as success although the reply need not start with "OK": the receipt is stored
    // and is sent later.
    if (txtresponse.startsWith("OK") || txtresponse.contains("[405]"))
        return true;
    // The request was gone from the folder and no reply was accepted, so a receipt may exist. The
    // user is told to check the register before trying again; a request that was still lying there
    // gives the plain failure below.
    if (is_lost)
        return exchange_failed(txtresponse + "\nPokladnica požiadavku prevzala, ale neodpovedala: "
                                             "overte na nej, či doklad predsa nevznikol.");
    return exchange_failed(txtresponse);
}

}  // namespace ravik
