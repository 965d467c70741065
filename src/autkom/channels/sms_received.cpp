/*
 * Reads the messages that the modem holds, saves the raw listing to a file, stores the parsed
 * messages in a table and then deletes them from the modem one by one. The order matters: deleting
 * starts only after the transaction is committed, so an exception while storing skips it.
 */
#include "autkom/channels/gsm_modem.h"
#include "autkom/channels/sms.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "platform/store/database.h"
#include "platform/store/transaction.h"
#include "schema/channels.h"

namespace ravik {
namespace {

/// Not "sms.txt", which is the template of the notices.
constexpr char listing_file[] = "sms_prijate.txt";

/// Stores all the messages or none, in a table that is made on first use.
void write_sms_dbf(Database& database, const Table& table, const std::vector<ReceivedSms>& messages,
                   DateTime now) {
    // Covers the creation of the table as well as the rows, and `commit` comes only after the last
    // insert.
    Transaction storing(database);
    if (!database.has_table(table.name))
        database.create_table(table);
    for (const ReceivedSms& message : messages) {
        database.insert(table.name, {{dezo::poradie, message.index},
                                     {dezo::tel_cislo, message.sender},
                                     {dezo::cas_pos, message.sent},
                                     {dezo::cas_zap, now},
                                     {dezo::sms_text, message.text}});
    }
    storing.commit();
}

}  // namespace

void Sms::getgsmtwist(Database& database, const QString& folder) {
    if (!init_twist())
        return;
    ctextwait = "Čítam prijaté SMS ...";
    const QByteArray listing = write_port("AT+CMGL=\"ALL\"");
    // A failed port also gives an empty listing, which must not overwrite the file from an earlier
    // reading.
    if (!lportok)
        return;
    write_file(resolve_path(folder, listing_file), listing);
    ctextwait = "Čítanie SMS ukončene ...";

    const auto messages = parse_sms_listing(listing);
    if (!is_blank(csmssubor))
        write_sms_dbf(database, dezo::structure(alltrim(csmssubor)), messages, clock_.now());
    for (const ReceivedSms& message : messages) {
        ctextwait = "Mažem SMS číslo :" + message.index;
        // Deletes by the index from the listing and not everything at once, so a message that
        // arrived since the listing stays in the modem.
        ctextwait = ends_with_ok(write_port("AT+CMGD=" + message.index.toLatin1()))
                        ? "SMS číslo :" + message.index + " úspešnš vymazaná ..."
                        : "Chyba pri vymazaní SMS čísla :" + message.index;
        // Each further command would warn about the port again.
        if (!lportok)
            break;
    }
}

}  // namespace ravik
