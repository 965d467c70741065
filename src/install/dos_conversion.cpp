// The copy, the conversion and the load of the DOS edition's tables.

#include "install/dos_conversion.h"

#include "frame/error_handling.h"
#include "frame/messages.h"
#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "platform/store/cursor.h"
#include "platform/store/locks.h"
#include "platform/store/transaction.h"
#include "schema/dos_edition.h"
#include "schema/environment.h"

#include <list>

namespace ravik {

// One row of the conversion table, trimmed. `stpolia` and `npolia` belong together by position,
// the old column name and its new one.
struct Pdata::InPlay {
    QString daba;
    QString malias;
    QString nazov;
    QString apl;
    QString alias30;
    QString alias29;
    QStringList stpolia;
    QStringList npolia;
    QString primkey;

    /// The name of the converted copy.
    QString copy() const { return lower(alias30.isEmpty() ? alias29 : alias30); }
};

namespace {

// Nothing between two commas is dropped, but a blank there is kept as an empty item: "a,,b" gives
// two items and "a, ,b" three. In the paired column lists, only the blank holds a place.
QStringList split_list(const QString& list) {
    QStringList items;
    for (const QString& item : list.split(',', Qt::SkipEmptyParts))
        items << item.trimmed();
    return items;
}

/// The partner codes of the DOS edition have three characters, which "0" makes four.
void widen_partner_codes(WorkTable& table) {
    // A column already four wide is left alone, so a second call does not put another "0" in
    // front.
    if (!table.has_text(u"partner") || table.field(u"partner").type.width >= 4)
        return;
    // The column is widened before the codes grow, so that "012" has room to become "0012". Empty
    // codes stay empty.
    table.change("partner", types::text(4));
    for (qsizetype row = 0; row < table.size(); ++row) {
        if (const QString code = table.text(row, u"partner").trimmed(); !code.isEmpty())
            table.set(row, u"partner", "0" + code);
    }
}

void rename_columns(WorkTable& table, const QStringList& old_names, const QStringList& new_names) {
    for (qsizetype at = 0; at < old_names.size(); ++at) {
        // `value` gives an empty text past the end of the list, so a column without a new name
        // keeps its old one.
        const QString fresh = new_names.value(at);
        if (fresh.isEmpty())
            continue;
        table.rename(old_names[at], fresh);
        if (fresh.startsWith("partner"))
            widen_partner_codes(table);
    }
}

/// The tree columns are five and four characters wide, or as wide as the codes need, so that no
/// key loses its end and no two codes share one.
void add_tree_columns(WorkTable& table, const QString& code_column, int key_width = 5) {
    // A code six wide gets a key of seven and a parent of six, and one three wide gets five and
    // four. The extra character in the key leaves room for the "_" that the chart of accounts
    // appends.
    const int code_width = table.has_text(code_column) ? table.field(code_column).type.width : 0;
    table.add_column({"key", types::text(std::max(key_width, code_width + 1))});
    table.add_column({"parent", types::text(std::max(4, code_width))});
}

}  // namespace

Pdata::Pdata(const Context& context) : context_(context) {
    druc_ = context[druc].trimmed();
    lpodv_ = druc_ != "J";
    zac_ob = kon_ob = context.clock.now().date();
    // Without a processing year in the context, the current year by the context's clock is used.
    aktrok = context[e_rok] > 0 ? context[e_rok] : zac_ob.year();
    cwinadr = context.oapp.caktadr;
}

Pdata::~Pdata() = default;

void Pdata::set_nteplomer(qint64 value) {
    nteplomer_ = value;
    context_.progress.set({true, cteplomer, nteplomer_, nteplomercelkom_});
}

void Pdata::set_nteplomercelkom(qint64 value) {
    nteplomercelkom_ = value;
    context_.progress.set({true, cteplomer, nteplomer_, nteplomercelkom_});
}

void Pdata::start(const QString& text, qint64 total) {
    cteplomer = text;
    // Set directly, without reporting, so that the new text, the zero and the total go out in one
    // report from the next call.
    nteplomer_ = 0;
    set_nteplomercelkom(total);
}

Database& Pdata::conversion() {
    // `_dosconvadr` is public and changes during a run, so the open database is kept only while it
    // still belongs to that folder.
    if (!conversion_ || conversion_folder_ != _dosconvadr) {
        conversion_ = Database::open_local(make_folder(_dosconvadr));
        conversion_folder_ = _dosconvadr;
    }
    return *conversion_;
}

std::vector<Pdata::InPlay> Pdata::rows_in_play() {
    std::vector<InPlay> rows;
    const DataWorkspace own(context_);
    // Counts all rows, also those skipped below, and serves as the total of the progress bar. It
    // is valid only after this method has run.
    conversion_rows_ = 0;
    _dosdata29 = own.context().oapp.program_folder();
    for (const Cursor& row : opendbf_copy(own, data29::table)) {
        ++conversion_rows_;
        const QString podm = row.get(data29::podm).trimmed();
        const QString apl = row.get(data29::apl).trimmed();
        // A row without `podm` applies to every kind of bookkeeping. The empty `apl` needs its own
        // test, because `contains` is true for an empty text.
        if ((!podm.isEmpty() && podm != druc_) || apl.isEmpty() || !_dosapl.contains(apl))
            continue;
        rows.push_back({.daba = row.get(data29::daba).trimmed(),
                        .malias = row.get(data29::malias).trimmed(),
                        .nazov = row.get(data29::nazov).trimmed(),
                        .apl = apl,
                        .alias30 = row.get(data29::alias30).trimmed(),
                        .alias29 = row.get(data29::alias29).trimmed(),
                        .stpolia = split_list(row.get(data29::stpolia)),
                        .npolia = split_list(row.get(data29::npolia)),
                        .primkey = row.get(data29::primkey).trimmed()});
    }
    return rows;
}

void Pdata::_dosconvdbf() {
    // Set before `conversion()` is first called here, so that the folder opened is the one inside
    // the company's folder.
    _dosconvadr = resolve_path(context_.oapp.caktadr, "convdoswin");
    const std::vector<InPlay> rows = rows_in_play();
    Database& folder = conversion();
    // A copy of an earlier run must not be loaded in place of a DOS table that is gone now, nor
    // its rows set aside be taken for this run's.
    for (const InPlay& row : rows) {
        for (const QString& table : {row.copy(), "del" + row.copy()}) {
            if (!row.copy().isEmpty() && folder.has_table(table))
                folder.drop_table(table);
        }
    }
    start("Prevod a konverzia tabuliek...", conversion_rows_);

    for (const InPlay& row : rows) {
        set_nteplomer(nteplomer_ + 1);
        // The name comes from a table, so it is checked before being looked up in the source
        // folder. A missing name, an unsuitable one and a file that is not found all skip the row.
        const auto source = row.daba.isEmpty() || !is_safe_name(row.daba)
                                ? std::nullopt
                                : find_path(_doszdroj.trimmed(), row.daba);
        if (!source || row.malias.isEmpty() || row.copy().isEmpty())
            continue;
        WorkTable copy = WorkTable::read_dos(*source, replaced);
        // An empty table leaves no copy, and the later stages take the missing copy to mean that
        // there is nothing to do.
        if (copy.empty())
            continue;
        const QString kind = upper(row.malias);
        if (kind.startsWith("DPH"))
            _dosdph = true;
        rename_columns(copy, row.stpolia, row.npolia);
        // The column that holds the code. The list of centres calls it `cis_str` in module M and
        // `stredisko` elsewhere. An empty text means that the table is not a code tree.
        const QString code = kind.startsWith("STREDIS") ? row.apl == "M" ? "cis_str" : "stredisko"
                             : kind.startsWith("SKL_SKUP") ? "skupina"
                                                           : QString();
        if (!code.isEmpty())
            add_tree_columns(copy, code);
        else if (kind.startsWith("J_OSNOVA"))
            add_tree_columns(copy, "znak", 6);
        // Saved before the tree steps, because they load the copy from the folder by name and save
        // it again.
        copy.save(folder, row.copy());
        if (!code.isEmpty())
            _dosconvtree(code, row.copy());
        else if (kind.startsWith("J_OSNOVA"))
            _dosjosnconv();
    }
}

void Pdata::_dosconvtree(const QString& code_column, const QString& table) {
    WorkTable tree = book(table);
    fill_tree(tree, code_column);
    tree.save(conversion(), table);
}

void Pdata::_dosjosnconv() {
    WorkTable chart = book("josnova");
    // Wide enough for the account code with its "_", and never narrower than it already is.
    chart.change("key", types::text(std::max(6, chart.field(u"key").type.width)));
    chart.add_column({"nesuvisiac", types::logical});
    chart.add_column({"nepenazny", types::logical});
    chart.rename("nazov_uctu", "nazov");
    const char* const own_parents[] = {"NSP", "PTO", "PMT", "POS"};
    for (qsizetype row = 0; row < chart.size(); ++row) {
        const QString znak = chart.text(row, u"znak");
        // An account whose `int_sym` begins with "*" hangs directly under the root "0_", and the
        // rules below do not move it.
        const bool is_top = chart.text(row, u"int_sym").startsWith('*');
        if (znak.contains('-') || znak.contains('+'))
            chart.set(row, u"nesuvisiac", true);
        if (is_top)
            chart.set(row, u"parent", "0_");
        chart.set(row, u"key", znak.trimmed() + "_");
        // By default the parent is the first two characters of the key: account "211" has the key
        // "211_" and the parent "21_".
        if (chart.text(row, u"parent").isEmpty())
            chart.set(row, u"parent", chart.text(row, u"key").left(2) + "_");
        // Runs after the default and replaces it, since these groups are told apart by three
        // characters: "PTO1" belongs under "PTO_", not "PT_".
        for (const char* prefix : own_parents) {
            if (znak.startsWith(prefix) && !is_top)
                chart.set(row, u"parent", QString(prefix) + "_");
        }
        if (znak.contains('Q') || znak.startsWith("PRO"))
            chart.set(row, u"nepenazny", true);
    }
    chart.save(conversion(), "josnova");
}

void Pdata::_dosappend() {
    cwinadr = cwinadr.trimmed();
    std::vector<InPlay> rows = rows_in_play();
    // Only rows with `alias30` name a table of the company. Copies known by `alias29` alone stay
    // in the conversion folder.
    std::erase_if(rows, [](const InPlay& row) { return row.alias30.isEmpty(); });
    start("Prevod upravených údajov...", conversion_rows_);
    Database& folder = conversion();

    // Declared before `loading`, so it is destroyed after it: the transactions end while the
    // tables are still held. A list never moves its elements as it grows.
    std::list<ExclusiveUse> held;
    std::map<Database*, Transaction> loading;
    for (const InPlay& row : rows) {
        set_nteplomer(nteplomer_ + 1);
        const QString table = row.copy();
        if (!folder.has_table(table) || !table_exists(context_, table))
            continue;
        WorkTable copy = book(table);
        // Taken before the duplicates go, so that `on_loaded` can report both the converted and
        // the loaded count.
        const qsizetype converted = copy.size();
        if (!row.primkey.isEmpty())
            _doskonduplicity(copy, table, row.primkey);
        Database& target = database_of(context_, table);
        held.emplace_back(target, table);
        // One transaction for each database. `try_emplace` keeps the one already open when a
        // further table belongs to the same database.
        loading.try_emplace(&target, target);
        replace_rows(target, table, copy);
        if (on_loaded)
            on_loaded(row.nazov.isEmpty() ? table : row.nazov, copy.size(), converted);
    }
    // Reached only when every table has been replaced, so a failure in the loop above commits
    // nothing.
    for (auto& [database, transaction] : loading)
        transaction.commit();
}

void Pdata::_doskonduplicity(WorkTable& zdroj, const QString& table, const QString& key) {
    // Removes the rows from `zdroj` itself and returns them, so the caller goes on with the
    // reduced table.
    const WorkTable dropped = take_duplicates(zdroj, key);
    if (dropped.empty()) {
        // What an earlier run set aside is no longer what this one did.
        if (conversion().has_table("del" + table))
            conversion().drop_table("del" + table);
        return;
    }
    // The rows set aside and the reduced copy are both written, so the folder matches what the
    // company receives.
    dropped.save(conversion(), "del" + table);
    zdroj.save(conversion(), table);
}

bool convert_dos_company(const Context& context, const DosConversion& wanted) {
    Pdata pdata(context);
    pdata._doszdroj = wanted.source;
    pdata._dosapl = wanted.modules;
    pdata.on_loaded = wanted.on_loaded;
    // Replaces the year that the constructor chose. It must be set before the stages that tell
    // closed years from open ones.
    if (wanted.first_open_year > 0)
        pdata.aktrok = wanted.first_open_year;
    const ProgressScope progress(context.progress, "Prevod z verzie pre DOS");
    try {
        pdata._dosconvdbf();
        // The stages for what the DOS data hold; a table that was empty there has no copy.
        const auto has_any = [&](const QStringList& tables) {
            return std::ranges::any_of(tables, [&](const QString& t) { return pdata.has_book(t); });
        };
        if (pdata._dosapl.contains('U') &&
            has_any({"podbfakt", "pdodfakt", "pdennik", "jdennik", "pdph"}))
            pdata._dosimport();
        if (pdata._dosapl.contains('S') && pdata.has_book("skl_poh"))
            pdata._dossklad();
        // The payroll step merges `p_kmen` into `m_kmen`, so it needs both.
        if (pdata._dosapl.contains('M') && pdata.has_book("m_kmen") && pdata.has_book("p_kmen"))
            pdata._dosmzdy(pdata._dosconvadr);
        // Comes last because it loads the copies as the stages above left them in the folder.
        pdata._dosappend();
    } catch (const Error& error) {
        log_error(context.oapp, error.text());
        rvmessagebox(context, "Prevod údajov z verzie pre DOS sa nepodaril. " + error.text(),
                     Icon::Stop, "Prevod z verzie pre DOS");
        return false;
    }
    // `replaced` gathers over all the tables read, so the user gets one message at the end, and
    // only after a successful run.
    if (pdata.replaced.count > 0) {
        rvmessagebox(context,
                     QString("Znaky, ktoré kódová stránka 1250 nepozná (%1), boli nahradené.")
                         .arg(pdata.replaced.characters),
                     Icon::Information, "Prevod z verzie pre DOS");
    }
    return true;
}

}  // namespace ravik
