/*
 * Brings service orders from outside sources into a temporary list and turns the chosen one into
 * values for a new order. choose sets the source, importsql loads its waiting orders from a portal
 * program or a database into aktzak_ and shows them in the workspace list imzak. prenos and mark
 * then work on the list's current row, using the source_ and loaded_method_ that the load left
 * behind, so they need a load first. prenos returns the values without saving them, and marking
 * the order at the source is a separate step.
 */
#include "servis/order_import.h"

#include "frame/startapp.h"
#include "platform/core/text.h"
#include "schema/guarantors.h"
#include "schema/order_sources.h"
#include "schema/partner.h"
#include "schema/service_lists.h"
#include "schema/service_staff.h"
#include "schema/serviini.h"
#include "schema/zakazka.h"

namespace ravik {
namespace {

// The transfer methods besides the channels of the central server.
constexpr auto by_files = "DIR";
constexpr auto gspn = "SIG";
constexpr auto gspn_older = "SAM";
constexpr auto pananet = "PNL";
constexpr auto xlift = "LGL";
constexpr auto panasonic_server = "PAN";

constexpr auto import_title = "Import údajov";
constexpr auto web_portal = "Internetový portál";

/// The columns of `_imzak`.
namespace imzak {
using namespace types;
inline constexpr Column<QDate> datum{"datum", date};  ///< The complaint's date, else the order's.
inline constexpr Column<QString> zakazka{"zakazka", order_key};  ///< Its number at the source.
inline constexpr Column<QString> typ{"typ", text(20)};
inline constexpr Column<QString> firma{"firma", text(30)};
inline constexpr Column<QString> vyrobca{"vyrobca", text(15)};
inline constexpr Column<QString> vyr_cislo{"vyr_cislo", text(25)};
inline constexpr Column<QString> partner{"partner", text(10)};      ///< At the source.
inline constexpr Column<QString> stredisko{"stredisko", text(10)};  ///< At the source.
/// The row's `id_riadok` at the source, by which it is marked.
inline constexpr Column<qint64> id_zdroja{"id_zdroja", number(15)};
inline constexpr Column<bool> import{"import", logical};  ///< The source's import mark.
inline constexpr Column<QString> kod_www{"kod_www", text(14)};
inline constexpr Column<QString> intcgar{"intcgar", text(20)};
}  // namespace imzak

// The widths of partner and stredisko come from the program's settings, so these two are built as
// fields with the column's name and another width. The column objects above still serve to read
// them.
Table imzak_structure(const KeyWidths& widths) {
    using namespace types;
    return {OrderImport::imzak,
            {imzak::datum, imzak::zakazka, imzak::typ,
             Field{imzak::partner.name(), text(widths.npmpartner)}, imzak::firma, imzak::vyrobca,
             imzak::vyr_cislo, Field{imzak::stredisko.name(), text(widths.npmstrd)},
             imzak::id_zdroja, imzak::import, imzak::kod_www, imzak::intcgar}};
}

/// A portal program that lists the orders waiting for the service.
struct PortalSource {
    const char* method;
    const char* program;
    const char* title;  ///< Of the message when it leaves nothing.
    bool with_guarantor;
};

// A method listed here must also be accepted by is_portal. Without that it would be taken for a
// database method, while a method that is_portal accepts but no branch of load_from_portal handles
// would load nothing and give no message.
constexpr PortalSource portal_sources[] = {
    {pananet, "expdirpnnet", "Import Pananet live", false},
    {xlift, "impdirxlift", "Import LG Xlift", true},
};

bool is_portal(const QString& method) {
    return method == gspn || method == gspn_older || method == pananet || method == xlift;
}

/// The web-order methods read `web_zakexp`, every other database method `zuv_zakneimp`.
bool reads_web_orders(const QString& method) {
    // Decides in mark which table receives the import mark.
    return method == channel::web || method == channel::repair_requests ||
           method == channel::customer_import;
}

/// The order's own, which a transfer leaves as they are.
const ColumnInfo kept_by_order[] = {
    zakazka::zakazka,    zakazka::datum,      zakazka::dat_ukon,  zakazka::dat_hz,
    zakazka::ukoncenie,  zakazka::id_technik, zakazka::id_techpr, zakazka::termin,
    zakazka::stredisko,  zakazka::id_servis,  zakazka::id_techuk, zakazka::id_techozn,
    zakazka::id_techvyd, zakazka::caszmeny,   id_riadok,
};

// Sources differ in the columns they deliver, so a missing column reads as empty text here and
// callers need no test of their own.
QString trimmed_text(const Record& row, const ColumnInfo& column) {
    return row.has(column) ? row.value(column).text().trimmed() : QString();
}

/// The orderer as one line of the statement: name, address, town and phone.
QString orderer_line(const Record& row) {
    const auto part = [&](const ColumnInfo& column) { return trimmed_text(row, column); };
    // Empty parts keep their commas, so a row without a company name gives a line that begins with
    // a comma. Postcode and town form one part, trimmed in case one of them is missing.
    return QStringList{part(zakazka::firma), part(zakazka::meno), part(zakazka::adresa),
                       (part(zakazka::psc) + ' ' + part(zakazka::mesto)).trimmed(),
                       part(zakazka::telefon)}
        .join(',');
}

}  // namespace

// The list is created here and closed in the destructor, so it lives as long as this object. The
// other methods fetch it from the workspace by name.
OrderImport::OrderImport(const Context& context, PortalProgram portal)
    : context_(context), portal_(std::move(portal)) {
    context_.workspace.create(imzak_structure(context_.oapp));
}

OrderImport::~OrderImport() {
    context_.workspace.close(imzak);
}

ImportSources OrderImport::sources() const {
    Database& company = context_.database();
    ImportSources offered;
    for (const Record& row :
         company.select(v_servisy::table, v_servisy::druhexser.equals_trimmed("I"))) {
        // Services that use the web channel are left out, because the portal is added below as a
        // single entry for them all.
        if (row.get(v_servisy::sposob).trimmed() != channel::web)
            offered.entries.push_back(
                {row.get(v_servisy::servis).trimmed(), row.get(v_servisy::id_servis).trimmed()});
    }
    const bool web_offered = context_[v_wwrvk];
    // This may be undone below. With no service, v_wwrvk off and one centre marked lweb, the
    // choice is disabled here, then gets the portal as its only entry and is enabled again.
    if (offered.entries.empty() && !web_offered)
        offered.enabled = false;
    if (web_offered || company.exists(v_servs::table, v_servs::lweb == true))
        offered.entries.push_back({web_portal, channel::web});
    // A web centre alone offers its portal, and the user can choose it.
    if (offered.entries.size() == 1 && offered.entries.front().value == channel::web)
        offered.enabled = true;
    // The list is never returned empty. This entry has an empty value, which choose takes as no
    // source.
    if (offered.entries.empty())
        offered.entries.push_back({"žiadny nie je v zozname", {}});
    return offered;
}

void OrderImport::choose(const QString& value) {
    // All four are cleared first, so an empty or unknown value leaves no method behind, and
    // importsql then stops with a message instead of loading from the source chosen before.
    csqlserver = cpartner = cid_servis = cid_garant = QString();
    if (value.trimmed() == channel::web) {
        // The portal has no row in v_servisy to be looked up, so its partner, service and
        // guarantor stay empty.
        csqlserver = channel::web;
        return;
    }
    if (value.trimmed().isEmpty())
        return;
    const auto row = context_.database().select_first(
        v_servisy::table, v_servisy::id_servis.equals_trimmed(value.trimmed()));
    if (!row)
        return;
    csqlserver = row->get(v_servisy::sposob).trimmed();
    cpartner = row->get(v_servisy::partner).trimmed();
    cid_servis = row->get(v_servisy::id_servis).trimmed();
    cid_garant = row->get(v_servisy::id_garant).trimmed();
}

// The method comes from the last choose, not from the argument; value serves only as the partner
// filter when a database is read for orders that are not web orders.
void OrderImport::importsql(const QString& value) {
    const QString method = csqlserver;
    // The list of an earlier load goes first, so that nothing of it can be transferred or marked
    // under the new source.
    Cursor& list = context_.workspace[imzak];
    list.clear();
    aktzak_.clear();
    loaded_method_.clear();
    // While this is null, can_mark refuses. It is set again only by a database load that succeeds,
    // so orders from a portal cannot be marked.
    source_ = nullptr;
    lonline = false;
    if (method == by_files)
        return context_.dialogs.stop("Prenos prostredníctvom súborov už nie je podporovaný...",
                                     import_title);
    if (method.isEmpty())
        return context_.dialogs.stop("Nie je nadefinovaný spôsob prenosu...", import_title);

    if (is_portal(method))
        load_from_portal(method);
    else
        load_from_database(method, value);

    // These columns have the same names in the source rows as in the list, so one name serves for
    // reading and for writing. A column that the source lacks stays empty in the list.
    const ColumnInfo texts[] = {imzak::zakazka,   imzak::typ,     imzak::partner,
                                imzak::firma,     imzak::vyrobca, imzak::vyr_cislo,
                                imzak::stredisko, imzak::kod_www, imzak::intcgar};
    for (const Record& row : aktzak_) {
        Record shown;
        for (const ColumnInfo& column : texts) {
            if (row.has(column))
                shown.set(Cell(column.name(), row.value(column).text()));
        }
        const Value complaint =
            row.has(zakazka::datreklam) ? row.value(zakazka::datreklam) : Value();
        // The complaint's date goes first and the order's own date second. A row with an empty
        // datreklam and a datum of 5 March is listed under 5 March, and a row with neither keeps
        // an empty date.
        const Value day = !complaint.is_empty()     ? complaint
                          : row.has(zakazka::datum) ? row.value(zakazka::datum)
                                                    : Value();
        if (!day.is_empty())
            shown.set(imzak::datum, day.as<DateTime>().date());
        // Without this number, source_row has to find the order by its texts in aktzak_.
        if (row.has(id_riadok))
            shown.set(imzak::id_zdroja, row.get(id_riadok));
        if (row.has(web_zakexp::uzimport))
            shown.set(imzak::import, row.value(web_zakexp::uzimport).as<bool>());
        list.append(shown);
    }
    // Appending moves through the list, so it is set back to the first order, the one that mark
    // and prenos would take.
    list.first();
}

void OrderImport::load_from_portal(const QString& method) {
    loaded_method_ = method;
    // Adds the rows of one portal call to those already loaded. It returns false only if the call
    // gave no result at all; a result without rows counts as success, so that the calls after it
    // still run.
    const auto take = [this](const QStringList& arguments) {
        std::optional<Records> left = portal_(arguments);
        if (left)
            aktzak_.insert(aktzak_.end(), left->begin(), left->end());
        return left.has_value();
    };
    if (method == gspn || method == gspn_older) {
        if (cid_garant.isEmpty()) {
            if (method == gspn)
                portal_({"expdirsam4", "", "SO_ACK_LIST"});  // Its rows are not taken.
            return;
        }
        if (method == gspn_older)
            return;  // This older road asks the portal nothing, and finds nothing left by it.
        const bool in_network = context_[v_slsiet];
        // The first call speaks for the guarantor as a whole, with a fourth argument in a service
        // network. One call for each of the guarantor's centres follows, so a guarantor with two
        // centres causes three calls. If a centre's call fails, the rest are dropped but the rows
        // loaded so far stay.
        if (!take(in_network ? QStringList{"expdirsam4", cid_garant, "SO_ACK_LIST", "ISL"}
                             : QStringList{"expdirsam4", cid_garant, "SO_ACK_LIST"}))
            return;  // It has told why; the centres would only hear the same.
        for (const Record& centre : context_.database().select(
                 v_garhlss::table, v_garhlss::id_garant.equals_trimmed(cid_garant))) {
            if (!take({"expdirsam4", cid_garant, "SO_ACK_LIST",
                       centre.get(v_garhlss::stredisko).trimmed()}))
                return;
        }
        return;
    }
    for (const PortalSource& source : portal_sources) {
        if (method != source.method)
            continue;
        // The guarantor's place is filled with empty text where the program takes none, so that
        // "GET" remains the third argument.
        if (!take({source.program, source.with_guarantor ? cid_garant : QString(), "GET"}))
            context_.dialogs.warn("Nie sú žiadne údaje alebo problém pri komunikácii...",
                                  source.title);
    }
}

// Keeps one outside service between loads, so that loading again by the same method can reuse it.
// importsql has cleared source_ before this runs, so source_ does not point to a connection that
// is dropped here.
Sqlextservis& OrderImport::outside_for(const QString& method) {
    if (sqlextservis_ && sqlextservis_method_ != method)
        sqlextservis_.reset();  // Its connection, or its lookup, belongs to another source.
    if (!sqlextservis_)
        sqlextservis_ = std::make_unique<Sqlextservis>(context_);
    sqlextservis_method_ = method;
    return *sqlextservis_;
}

void OrderImport::load_from_database(const QString& method, const QString& value) {
    Database& company = context_.database();
    Database* database = nullptr;
    // If the company's own database holds the web orders, it is read directly and no outside
    // connection is made.
    if (method == channel::web && company.has_table(web_zakexp::table)) {
        lonline = true;
        database = &company;
    } else {
        Sqlextservis& outside = outside_for(method);
        if (method == channel::web && !outside.nsqlhndl()) {
            outside.pripojwebsrv();
            // An empty database name after the attempt is the sign that the web server could not
            // be reached.
            if (outside.cdatabaza.trimmed().isEmpty())
                return context_.dialogs.stop(
                    "Problém s pripojením na WEB server, import sa neuskutoční...",
                    "Import z webu");
        }
        outside.identprip = method;
        database = outside.pripojext();
        if (!database) {
            context_.dialogs.show({"Chyba pripojenia na SQL server...", import_title});
            return;
        }
    }
    const bool web_orders =
        lonline || method == channel::repair_requests || method == channel::customer_import;
    table_read_ = web_orders ? web_zakexp::table : zuv_zakneimp::table;
    try {
        // Orders that are not web orders are also limited to the chosen partner. The import mark
        // has the same column name in both tables, so the column object of web_zakexp serves for
        // either.
        const Sql waiting = web_orders ? web_zakexp::uzimport == false
                                       : zakazka::partner.equals_trimmed(value.trimmed()) &&
                                             web_zakexp::uzimport == false;
        aktzak_ = database->select(table_read_, waiting);
    } catch (const Error& error) {
        // The error is reported here and does not go further, so importsql carries on and shows an
        // empty list.
        aktzak_.clear();
        return context_.dialogs.stop(error.text(), import_title);
    }
    // Set only after the rows have been read, so a failed connection or query leaves no method and
    // no source for mark to use.
    loaded_method_ = method;
    source_ = database;
}

// Orders of panasonic_server are read from a database like the others, but their source takes no
// mark from here, so the method is excluded by name.
bool OrderImport::can_mark() const {
    return source_ && loaded_method_ != panasonic_server;
}

bool OrderImport::mark() {
    Cursor& list = context_.workspace[imzak];
    if (!can_mark() || list.at_end())
        return false;
    // The mark can go to another table than the one read: orders read from zuv_zakneimp are marked
    // in zuv_zakexp. This relies on id_riadok meaning the same order in both.
    const char* table = reads_web_orders(loaded_method_) ? web_zakexp::table : zuv_zakexp::table;
    try {
        // Only the source changes. The import column of the list keeps its old value until the
        // next load.
        source_->update(table, {{web_zakexp::uzimport, true}},
                        id_riadok == list.get(imzak::id_zdroja));
    } catch (const Error& error) {
        context_.dialogs.stop(error.text(), import_title);
        return false;
    }
    return true;
}

std::optional<Record> OrderImport::source_row() const {
    const Cursor& list = context_.workspace[imzak];
    if (list.at_end())
        return std::nullopt;
    // A database's row is read again by its record number, which tells apart the same order
    // number from two centres, and finds a row that has been marked or removed since.
    if (const qint64 source_id = list.get(imzak::id_zdroja); source_ && source_id > 0)
        return source_->select_first(table_read_,
                                     id_riadok == source_id && web_zakexp::uzimport == false);
    // Rows without a record number are sought among the loaded ones. The external number decides
    // if the listed row has one; otherwise the order number needs the partner beside it, as two
    // partners may use the same number. The first match is taken.
    const QString external = list.get(imzak::intcgar).trimmed();
    const QString number = list.get(imzak::zakazka).trimmed();
    const QString partner_code = list.get(imzak::partner).trimmed();
    for (const Record& row : aktzak_) {
        const bool same = !external.isEmpty()
                              ? trimmed_text(row, zakazka::intcgar) == external
                              : trimmed_text(row, zakazka::zakazka) == number &&
                                    trimmed_text(row, zakazka::partner) == partner_code;
        if (same)
            return row;
    }
    return std::nullopt;
}

// Names the text columns whose value is too long for the order table, in the order of the cells.
// Trailing spaces do not count: for a width of 20, a text of 23 characters is named, but not if
// its last four are spaces. Columns that the table lacks are passed over.
QStringList columns_cut(const Record& values, const Table& orders) {
    QStringList cut;
    for (const Cell& cell : values.cells()) {
        const Field* field = orders.find_field(cell.name());
        if (field && field->type.kind == Kind::Text && !cell.value.is_empty() &&
            rtrim(cell.value.text()).size() > field->type.width)
            cut << cell.name();
    }
    return cut;
}

std::optional<Record> OrderImport::prenos() const {
    std::optional<Record> found;
    try {
        found = source_row();
    } catch (const Error& error) {
        // The source could not be asked: that it lacks the order is not known.
        context_.dialogs.stop(error.text(), import_title);
        return std::nullopt;
    }
    if (!found) {
        context_.dialogs.warn("Zákazka sa v zdroji už nenachádza; načítajte zákazky znova.",
                              "Import zákazky");
        return std::nullopt;
    }
    // The original row stays beside the copy, because the number and centre needed below are among
    // the columns that are removed from the copy.
    Record values = *found;
    const QString number = trimmed_text(*found, zakazka::zakazka);
    QString external;
    if (loaded_method_ == channel::web) {
        const QString centre = trimmed_text(*found, zakazka::stredisko);
        // The centre is part of the number because two centres may use the same one: number 345
        // from centre 12 becomes W12_345, and without a centre W99_345.
        external = "W" + (centre.isEmpty() ? QString("99") : centre) + "_" + number;
    } else {
        external = trimmed_text(*found, zakazka::intcgar);
        if (external.isEmpty())
            external = number;
    }
    // This must come before the order number may be set below, since zakazka is itself among the
    // removed columns.
    for (const ColumnInfo& column : kept_by_order)
        values.remove(column);
    values.set(zakazka::intcgar, external);
    // In this case the new order takes over the external number as its own; otherwise the returned
    // values contain no order number.
    if (context_.oapp.ctypapl == "T" && context_[e_region].trimmed() == "CZ")
        values.set(zakazka::zakazka, external);

    Database& company = context_.database();
    if (const QString code = trimmed_text(*found, zakazka::partner); !code.isEmpty()) {
        // Taken from the original row, because the partner's data may replace the customer's in
        // the next step. The person who ordered at the source then remains readable in the
        // statement. If the partner is not known here, the customer columns stay as the source
        // sent them.
        values.set(zakazka::vyjadrenie, orderer_line(*found));
        if (const auto known =
                company.select_first(partner::table, partner::partner.equals_trimmed(code))) {
            values.merge({{zakazka::firma, known->get(partner::nazov)},
                          {zakazka::meno, known->get(partner::meno)},
                          {zakazka::adresa, known->get(partner::adresa)},
                          {zakazka::psc, known->get(partner::psc)},
                          {zakazka::mesto, known->get(partner::mesto)},
                          {zakazka::e_mail, known->get(partner::e_mail)},
                          {zakazka::telefon, known->get(partner::telefon)},
                          {zakazka::telefax, known->get(partner::telefax)},
                          {zakazka::dodavatel, code},
                          {zakazka::predajca, known->get(partner::nazov)}});
        }
    }
    // Category and kind follow the company's own list of types where it has the type; for an
    // unknown type the source's values stay.
    if (const QString type = trimmed_text(*found, zakazka::typ); !type.isEmpty()) {
        if (const auto known =
                company.select_first(v_typy::table, v_typy::typ.equals_trimmed(type)))
            values.merge({{zakazka::garkat, known->get(v_typy::garkat)},
                          {zakazka::druh, known->get(v_typy::druh)}});
    }
    return values;
}

void OrderImport::find_scanned(const QString& code) {
    constexpr QStringView marker = u"?id_www=";
    const qsizetype at = code.indexOf(marker);
    // A scanned web address is cut to what follows the marker, so a text ending in "?id_www=AB12"
    // gives AB12. A text without the marker is taken whole as the code.
    const QString wanted = (at >= 0 ? code.mid(at + marker.size()) : code).trimmed();
    Cursor& list = context_.workspace[imzak];
    // Remembered because a search that finds nothing can move the list off its row, and mark and
    // prenos act on the current row.
    const qint64 current = list.record();
    if (list.find(imzak::kod_www.equals_trimmed(wanted)))
        return;
    list.go_to(current);
    // The message closes by itself after a second, so that the next code can be scanned without a
    // key press.
    context_.dialogs.show({"Zákazka s kódom '" + wanted + "' nebola nájdená...", "Import zákazky",
                           Icon::Information, Buttons::Ok, Answer::Ok, std::chrono::seconds(1)});
}

}  // namespace ravik
