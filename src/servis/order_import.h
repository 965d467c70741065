#pragma once

#include "servis/sqlextservis.h"

namespace ravik {

/// One entry of the list of import sources: what people read, and the source's code.
struct ImportSource {
    QString caption;
    QString value;  ///< `v_servisy.id_servis`, `channel::web`, or empty for no source.
};

/// The sources offered, the first one chosen, and whether the user may choose among them.
struct ImportSources {
    std::vector<ImportSource> entries;
    bool enabled = true;
};

/// What a maker's portal program left: its waiting orders, or nothing when it did not get through.
using PortalProgram = std::function<std::optional<Records>(const QStringList& arguments)>;

/// The rules of the order import, `V_ZAKIMP`, without its window: the source's orders that wait
/// are listed in the work cursor `_imzak` of the order form's workspace, found, transferred into
/// the order being added, or marked as imported at their source.
///
/// A transfer and a mark always go to the source that the list was loaded from, over the
/// connection that it was read through, whatever has been chosen since. No public `nsqlhandle`
/// sends other tables there: the company's own tables are always read from the company.
/// The text columns of `values` that hold more than `orders` keeps of them, by their names: the
/// store cuts those, and the user is to be told.
QStringList columns_cut(const Record& values, const Table& orders);

class OrderImport {
public:
    static constexpr auto imzak = "_imzak";

    /// `context` is the order form's; `_imzak` is made there and closed with this object. The
    /// portal programs are reached through `portal`.
    OrderImport(const Context& context, PortalProgram portal);
    ~OrderImport();
    Q_DISABLE_COPY_MOVE(OrderImport)

    /// The transfer method of the chosen source, then its id, partner and guarantor.
    QString csqlserver;
    QString cid_servis;
    QString cpartner;
    QString cid_garant;
    bool lonline = false;  ///< The web orders were read from the company's own table.

    /// The entries of the source list, "Ext. servis".
    ImportSources sources() const;
    /// Takes the method and the rest of the source chosen; it loads nothing.
    void choose(const QString& value);
    /// Lists the orders that wait at the source chosen as `value`; on a failure, after a message,
    /// the list stays empty.
    void importsql(const QString& value);

    /// The values that the list's current row brings to the order being added, as its source has
    /// them now. Nothing, after a message, when the source no longer has it waiting.
    std::optional<Record> prenos() const;
    /// Whether the list's rows can be marked as imported at their source.
    bool can_mark() const;
    /// Marks the list's current row as imported at its source, and answers whether that was done.
    /// The caller takes the row out of the list.
    bool mark();
    /// Makes the row of a scanned web code current, or says that there is none.
    void find_scanned(const QString& code);

    /// The connection that the list was read through; null for a portal's or the company's rows.
    Database* source_database() const { return source_; }

private:
    void load_from_portal(const QString& method);
    void load_from_database(const QString& method, const QString& value);
    /// The outside databases' object for `method`; a fresh one when the one kept served another.
    Sqlextservis& outside_for(const QString& method);
    /// The source's row of the list's current one, if it still waits; throws when the source
    /// cannot be read.
    std::optional<Record> source_row() const;

    Context context_;
    PortalProgram portal_;
    std::unique_ptr<Sqlextservis> sqlextservis_;
    QString sqlextservis_method_;  ///< The method that `sqlextservis_` was used for.
    Records aktzak_;               ///< The source's rows, as it gave them.
    QString loaded_method_;        ///< The method that `aktzak_` was read by.
    QString table_read_;           ///< The table at the source that it was read from.
    Database* source_ = nullptr;   ///< Where `aktzak_` came from: outside, or the company.
};

}  // namespace ravik
