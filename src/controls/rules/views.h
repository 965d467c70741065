#pragma once

#include "frame/context.h"
#include "schema/browsing.h"

namespace ravik {

/// A row of the view catalogue, as it is offered.
struct View {
    QString kmendbf;  ///< The table it is for.
    QString code;
    QString caption;  ///< In the interface language, with its year filled in.
    QString image;
    QString pole;
    QString poletext;
    QString defapodm;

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

std::vector<View> offered_views(const Context& context, const ViewQuery& query,
                                const std::function<QString(const QString&)>& lncap);

}  // namespace ravik
