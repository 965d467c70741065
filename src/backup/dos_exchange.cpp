// The data of the DOS edition: its restore into the company's tables, and the stock tables that
// are exchanged with its terminals.

#include "backup/media.h"

#include "backup/folders.h"
#include "backup/zalohy.h"
#include "frame/data_workspace.h"
#include "frame/messages.h"
#include "frame/opendbf.h"
#include "install/dos_tables.h"
#include "platform/core/text.h"
#include "platform/dbf/dbf.h"
#include "platform/os/files.h"
#include "platform/store/cursor.h"
#include "platform/store/locks.h"
#include "platform/store/transaction.h"
#include "schema/dos_edition.h"
#include "schema/table_lists.h"

#include <QFileInfo>
#include <list>

namespace ravik {
namespace {

/// The tables that the DOS edition's terminals exchange, with their names there.
struct ExchangedTable {
    const char* table;
    const char* dos_file;
    std::vector<std::pair<const char*, const char*>> renames;  ///< Here, and in the DOS edition.
};

const ExchangedTable exchanged_tables[] = {
    {"DRUH_SKL",
     "KMENDAT",
     {{"dan", "dan_obr"},
      {"p_ci", "pred_cena"},
      {"p_cdi", "p_cd"},
      {"p_cii", "pr_cenaii"},
      {"p_ciii", "pr_cenaiii"}}},
    {"SPOHYBY", "SKL_POH", {{"ob_partner", "partner"}, {"zak_cis", "zakazka"}}},
    {"SVYDAJENC", "SKL_PNC", {}},
};

const ExchangedTable* exchanged(const QString& name, bool by_dos_name) {
    for (const ExchangedTable& table : exchanged_tables) {
        if (upper(name) == (by_dos_name ? table.dos_file : table.table))
            return &table;
    }
    return nullptr;
}

/// The DOS edition's tables know no binary contents, no moment and no integer.
Fields in_dos_kinds(const Fields& fields) {
    Fields kept;
    for (Field field : fields) {
        if (field.type.kind == Kind::Blob)
            continue;
        if (field.type.kind == Kind::DateTime)
            field.type = types::date;
        if (field.type.kind == Kind::Integer)
            field.type = types::number(11);
        kept.push_back(field);
    }
    return kept;
}

/// Answers what the code page could not hold.
Replaced write_table(const QString& path, const WorkTable& table, DbfOptions options = {}) {
    DbfWriter file(path, table.fields(), options);
    for (const Values& row : table.rows())
        file.add(row);
    file.commit();
    return file.replaced();
}

WorkTable read_table(const QString& path) {
    DbfReader file(path);
    WorkTable table(file.fields());
    while (const auto row = file.next()) {
        if (!row->deleted)
            table.rows().push_back(row->values);
    }
    return table;
}

/// The code tables that this edition keeps as a tree, with the column of their code.
constexpr std::pair<const char*, const char*> trees[] = {
    {"STREDIS", "stredisko"},
    {"SKL_SKUP", "skupina"},
};

/// The conversion table by the names of this edition's tables, which `dabacis` lists.
std::map<QString, Record> conversions(const DataWorkspace& own) {
    std::map<QString, Record> convdw;
    for (const Cursor& row : opendbf_copy(own, data29::table)) {
        if (const QString table = upper(row.get(data29::malias).trimmed()); !table.isEmpty())
            convdw.try_emplace(table, row.to_record());
    }
    return convdw;
}

/// Gives the DOS edition's columns the names that the conversion row lists for them, and sets the
/// rows whose key comes again aside into the work table "del" + the table's name.
void take_own_names(Zalohy& engine, WorkTable& copy, const Record& row, Database& work,
                    const QString& alias) {
    const QStringList old_names = row.get(data29::stpolia).split(',', Qt::SkipEmptyParts);
    const QStringList new_names = row.get(data29::npolia).split(',', Qt::SkipEmptyParts);
    for (qsizetype at = 0; at < std::min(old_names.size(), new_names.size()); ++at)
        copy.rename(old_names[at].trimmed(), new_names[at].trimmed());
    // A key that the DOS table does not have is not checked, as a rename that fails is.
    const QString key = row.get(data29::primkey).trimmed();
    if (!copy.has(key))
        return;
    engine.zmentext("integrita...");
    const WorkTable dropped = take_duplicates(copy, key);
    // What an earlier restore set aside is no longer what this one did.
    if (!dropped.empty())
        dropped.save(work, "del" + lower(alias));
    else if (work.has_table("del" + lower(alias)))
        work.drop_table("del" + lower(alias));
}

/// The columns that this edition has and the DOS edition had not: the tree of a code table, and
/// the counter of lines.
void add_own_columns(WorkTable& copy, const Table& live, const QString& alias) {
    const auto tree =
        std::ranges::find(trees, alias, [](const auto& t) { return QString(t.first); });
    if (tree != std::end(trees) && live.find_field("key") && live.find_field("parent")) {
        copy.add_column(live.field("key"));
        copy.add_column(live.field("parent"));
        fill_tree(copy, tree->second);
    }
    // The DOS edition numbered no lines; the counter of this one is their order.
    if (const Field* counter = live.find_field("primkey");
        counter && counter->type.is_number() && !copy.has(u"primkey")) {
        copy.add_column(*counter);
        for (qsizetype at = 0; at < copy.size(); ++at)
            copy.set(at, u"primkey", at + 1);
    }
}

/// The text of a line of the progress: rows copied " z " rows read.
QString counts(qsizetype copied, qsizetype read) {
    return QString("%1 z %2").arg(copied).arg(read);
}

}  // namespace

void BackupMedia::dos_copy(Zalohy& engine, const QString& path) {
    const QString name = QFileInfo(path).completeBaseName();
    const ExchangedTable* known = exchanged(name, false);
    WorkTable origdos = read_table(path);
    // A moment keeps its day only.
    for (int at = 0; at < std::ssize(origdos.fields()); ++at) {
        if (origdos.fields()[at].type.kind != Kind::DateTime)
            continue;
        for (Values& row : origdos.rows())
            row[at] = row[at].is_empty() ? Value(QDate()) : Value(row[at].as<DateTime>().date());
    }
    WorkTable table(in_dos_kinds(origdos.fields()));
    table.append(origdos);
    for (const auto& [here, there] : known ? known->renames : decltype(known->renames){})
        table.rename(here, there);
    const QString target = known ? resolve_path(engine.cadrzapak, QString(known->dos_file) + ".DBF")
                                 : table_file(engine.cadrzapak, name, ".DBF");
    const Replaced replaced =
        write_table(target, table, {.page = CodePage::Kamenicky, .dbase = true});
    if (replaced.count > 0) {
        rvmessagebox(engine.context(),
                     QString("V tabuľke %1 pre terminál verzie pre DOS museli byť nahradené znaky, "
                             "ktoré kódová stránka 895 nepozná: %2")
                         .arg(known ? known->dos_file : name, replaced.characters),
                     Icon::Warning, "Zálohovanie údajov");
    }
    if (QFileInfo(target).fileName().compare(QFileInfo(path).fileName(), Qt::CaseInsensitive) !=
        0) {
        for (const QString& file : dbf_files(path))
            remove_file(file);
    }
}

void BackupMedia::dos_zmenstru(Zalohy& engine, const QString& path) {
    const QString name = QFileInfo(path).completeBaseName();
    const ExchangedTable* known = exchanged(name, false);
    if (!known)
        known = exchanged(name, true);
    if (!known)
        return;
    const auto received = find_path(engine.cadrzaloha, QString(known->dos_file) + ".dbf");
    if (!received)
        return;
    // Read as every DOS table is: a byte of no character stops the import before it changes
    // anything.
    Replaced replaced;
    WorkTable table = WorkTable::read_dos(*received, replaced);
    if (upper(known->dos_file) == "KMENDAT") {
        for (const auto& [here, there] : known->renames)
            table.rename(there, here);
    }
    write_table(table_file(engine.cadrzaloha, known->table), table);
    if (replaced.count > 0) {
        rvmessagebox(engine.context(),
                     QString("Znaky, ktoré kódová stránka 1250 nepozná (%1), boli nahradené.")
                         .arg(replaced.characters),
                     Icon::Information, "Import údajov");
    }
}

void BackupMedia::convdoswin(Zalohy& engine) {
    const Context& context = engine.context();
    const DataWorkspace own(context);
    const std::map<QString, Record> convdw = conversions(own);
    const auto work = Database::open_local(make_folder(engine.cadrconvdos));
    Replaced replaced;
    std::list<ExclusiveUse> held;
    std::map<Database*, Transaction> restoring;

    const Records tables = context.database().select(dabacis::table);
    const ProgressScope progress(context.progress, "Obnova dát", std::ssize(tables));
    for (const Record& listed : tables) {
        const QString alias = upper(listed.get(dabacis::alias).trimmed());
        const auto found = convdw.find(alias);
        if (found == convdw.end() || found->second.get(data29::daba).trimmed().isEmpty())
            continue;
        const Record& row = found->second;
        const QString daba = row.get(data29::daba).trimmed();
        const auto file = is_safe_name(daba) ? find_path(engine.cadrzaloha, daba) : std::nullopt;
        if (!file || !table_exists(context, alias))
            continue;
        context.progress.advance(row.get(data29::nazov));

        WorkTable copy = WorkTable::read_dos(*file, replaced);
        const qsizetype celzaz = copy.size();
        const QString work_table = "co" + lower(alias);
        if (!copy.empty()) {
            copy.save(*work, work_table);
            take_own_names(engine, copy, row, *work, alias);
        }
        Database& target = database_of(context, alias);
        held.emplace_back(target, alias);
        restoring.try_emplace(&target, target);
        add_own_columns(copy, target.structure(alias), alias);
        replace_rows(target, alias, copy);
        if (work->has_table(work_table))
            work->drop_table(work_table);
        engine.zmentext(counts(copy.size(), celzaz));
        engine.zmenikonu(copy.size() == celzaz ? "ok" : "vykr");
    }
    for (auto& [database, transaction] : restoring)
        transaction.commit();
    if (replaced.count > 0) {
        rvmessagebox(context,
                     QString("Znaky, ktoré kódová stránka 1250 nepozná (%1), boli nahradené.")
                         .arg(replaced.characters),
                     Icon::Information, "Obnova dát");
    }
}

}  // namespace ravik
