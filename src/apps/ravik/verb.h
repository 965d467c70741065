#pragma once

// To add a verb, write its function beside those of its group and list it in the group's table. A
// new group is one more file, declared below and listed in main.cpp.

#include "apps/ravik/arguments.h"
#include "frame/command_line.h"
#include "frame/startapp.h"

namespace ravik {

/// One run of a verb.
struct Call {
    Startapp& oapp;  ///< At the administrator's level, with the company of "--company" open.
    Arguments arguments;

    /// The first line of the standard input after "--password-stdin"; without that option, empty.
    QString password() const;
};

struct Verb {
    const char* name;      ///< One word or two.
    const char* synopsis;  ///< Both shown and obeyed; see `Arguments`.
    const char* summary;
    /// False, once the user has been told why, or a throw is a failure.
    bool (*run)(const Call& call);
    bool needs_installation = true;
};

using Verbs = std::vector<Verb>;

Verbs installation_verbs();
Verbs company_verbs();
Verbs user_verbs();
Verbs data_verbs();
Verbs backup_verbs();
Verbs print_verbs();
Verbs mail_verbs();
Verbs eshop_verbs();
Verbs centrala_verbs();
Verbs books_verbs();
Verbs fdf_verbs();
Verbs stock_verbs();

void print_line(const QString& line);
/// Prints rows in aligned columns.
void print_table(const std::vector<QStringList>& rows);

/// Prints a table a row at a time, as the rows come, so that a table of any length costs one row
/// of memory: each column is as wide as its name or as its declaration allows, whichever is wider.
class TablePrinter {
public:
    explicit TablePrinter(const Fields& columns);
    void print(const QStringList& row) const;

private:
    std::vector<int> widths_;
};

}  // namespace ravik
