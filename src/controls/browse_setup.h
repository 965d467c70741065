#pragma once

#include "hlavna/grid_model.h"

namespace ravik {

class ListPrinting;

/// What the detail form is opened for.
struct DetailCall {
    bool is_new;         ///< Mode "N"; otherwise "U".
    QString cklhodnota;  ///< The current row's key, trimmed; empty for a new row.
    Cursor& row;         ///< The browsed alias.
};

/// What a list screen tells the browse window. A button whose target is left empty is off.
struct BrowseSetup {
    QString calias;   ///< The browsed alias; the table of that name is opened when it is not open.
    QString caption;  ///< By default the declared one.
    QString ckluc;    ///< The key column; by default that of the primary tag.
    QString order;    ///< As for `Cursor::set_order`; by default by the key.
    QString grddefapolia;        ///< The columns until the user chooses others; by default all.
    QString grddefavelkost;      ///< Their widths.
    QStringList searched;        ///< Where the search box looks; by default the text columns shown.
    QString cdaba;               ///< The table's name in `ecomitem`; by default the alias.
    QString itchodnota = "ALL";  ///< The view at the start.
    QString defapodm;            ///< The code list of the view of all rows.
    QString csekciaini;  ///< The section of the remembered settings; by default from the alias.

    /// Runs the detail form modally. It answers the key of the row to stand on, or "" to stay.
    std::function<QString(const DetailCall&)> cmenoformdet;
    /// Deletes the current row, or recalls a deleted one; it asks and checks rights itself.
    std::function<void(Cursor& row)> vymazat;
    /// In place of `e_podm`; it gets the code list in force.
    std::function<void(const QString& aktpodm)> cmenoformfilter;
    /// The sum button's work. It may walk the cursor.
    std::function<void(Cursor& rows)> cprgsuma;
    /// Shows a chart of the rows shown; without it the list has no chart.
    std::function<void(Cursor& rows)> chart;
    /// Set for an alias that is a query's result: runs the query again, under the same alias.
    std::function<void()> requery;
    QString cdbfpoznamky;           ///< The table of the rows' notes.
    QString crepodaba;              ///< The report catalogue.
    QString creports = "P";         ///< The kinds of report offered.
    ListPrinting* otlac = nullptr;  ///< The program's printing.

    decltype(GridModel::cell_look) cell_look;
    QStringList also_read;  ///< Columns that `cell_look` needs.
};

}  // namespace ravik
