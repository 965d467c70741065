#pragma once

#include "frame/context.h"
#include "schema/browsing.h"

namespace ravik {

/// A row of the view catalogue, as it is offered.
struct View {
    QString kmendbf;   ///< The table it is for.
    QString code;      ///< Also names the code table of its tree.
    QString caption;   ///< In the interface language, with its year filled in.
    QString image;     ///< The icon's name.
    QString pole;      ///< The column that its tree filters; empty: no tree.
    QString poletext;  ///< The code table's column that names a node.
    QString defapodm;  ///< The code list of its conditions.

    bool shows_all() const { return code == ecomitem::all || pole == ecomitem::all; }
    bool shows_deleted() const { return code == ecomitem::deleted; }
};

/// Which views are wanted.
struct ViewQuery {
    QString cdaba;                        ///< Those of this table; empty: all there are.
    QString cdabaitem = ecomitem::table;  ///< The catalogue.
    bool zobraz_all = true;               ///< Also those meant for every table.
    bool zobraz_del = true;               ///< Also that of the deleted rows.
};

/// The views of the catalogue that the query asks for, in their order, with translated captions.
std::vector<View> offered_views(const Context& context, const ViewQuery& query,
                                const std::function<QString(const QString&)>& lncap);

}  // namespace ravik
