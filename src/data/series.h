#pragma once

#include "data/autcis.h"

namespace ravik {

/// One of the three series, as a view of the properties that `Autcis` keeps for it.
struct Autcis::Series {
    const char* name;  ///< What its columns in the template begin with.
    QChar letter;      ///< In `cktore`.
    bool& is_on;
    QString& prefix;
    QString& suffix;
    int& digits;
    bool& right_aligned;
    QString& column;             ///< In the numbered table.
    const QString& last_column;  ///< In the template.
    QString& base;
    QString& result;
    const char* search_failure;
    const Column<QString>& reserved;  ///< In the table of reservations.

    bool is_document() const { return letter == u'D'; }
};

}  // namespace ravik
