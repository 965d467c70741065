// The part of `Data` that makes update ids and keys.

#include "data/data.h"
#include "frame/startapp.h"
#include "schema/creation.h"
#include "schema/records.h"

namespace ravik {
namespace {

constexpr int id_base = 36;
constexpr int id_digits = 9;
constexpr qint64 keys_in_block = 1000;
constexpr qint64 lowest_block = 1000;

/// The milliseconds of this century, or one more than the latest id where the clock is behind it.
QString update_id_after(const QString& latest, DateTime now) {
    const qint64 by_clock = (now - DateTime(QDate(2000, 1, 1))).count();
    const qint64 id = std::max(by_clock, latest.mid(1).toLongLong(nullptr, id_base) + 1);
    return '_' + QString::number(id, id_base).toUpper().rightJustified(id_digits, '0');
}

}  // namespace

bool Data::zapisid_update(const QString& lcalias) {
    using namespace updatetable;
    try {
        Database& folder = context_.oapp.folder_database();
        create_declared_table(folder, *catalogue().find_table(table));
        Transaction recording{folder};
        const auto latest = folder.select_first(table, {}, "id_update DESC");
        const QString id =
            update_id_after(latest ? latest->get(id_update) : QString(), context_.clock.now());
        if (folder.update(table, {{id_update, id}}, ctable == lcalias.left(ctable.type().width)) ==
            0)
            folder.insert(table, {{ctable, lcalias}, {id_update, id}});
        recording.commit();
        if (host_)
            host_->cid_update = id;
        return true;
    } catch (const Error&) {
        return false;  // The id only tells other workstations that something is new.
    }
}

std::optional<qint64> Data::zistiprimarnykluc(const QString& ktalias) {
    const Cursor* open = context_.workspace.find(ktalias);
    Database& database = open ? open->database() : context_.database();
    try {
        // A cursor of its own leaves the caller's walk, and what that shows, as it is.
        Cursor keys(database, open ? open->structure().name : ktalias);
        keys.show_deleted(true);
        keys.set_order("primkey DESC");
        const qint64 block = keys.value("primkey").as<qint64>() / keys_in_block;
        return (std::max(block, lowest_block) + 1) * keys_in_block +
               context_.clock.now().time().msec();
    } catch (const StoreError&) {
        if (!database.is_server())
            throw;
        context_.dialogs.show({"chyba SQL"});
        return std::nullopt;
    }
}

}  // namespace ravik
