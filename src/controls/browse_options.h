#pragma once

#include "frame/context.h"

class QWidget;

namespace ravik {

/// What a user has made of one browse window, kept in a section of their USER.INI.
struct BrowseOptions {
    QString grdpolia;              ///< The columns, in their order.
    QString grdvelkost;            ///< Their widths.
    int npredelh = 0;              ///< The width of the side panel; 0 for the usual one.
    int ngridlines = 1;            ///< 0 draws no lines between the cells.
    bool grdrecordmark = false;    ///< A margin marks the current row.
    bool lautprepvelkpoli = true;  ///< The columns are spread over the width.
    bool lciautzapisini = true;    ///< All this is written when the window closes.
    bool lcizobrazfilter = true;   ///< The conditions are shown.
    bool lcizobrazoletree = true;  ///< The tree is shown.

    void read(const Context& context, const QString& section);
    void write(const Context& context, const QString& section) const;
};

/// The options dialog. True when the user confirmed it; an emptied `grdpolia` asks for the
/// module's own columns.
bool e_browini(const Context& context, BrowseOptions& options, QWidget* parent);

}  // namespace ravik
