#pragma once

// Tables are declared with the usual widths of their codes. A company may have others, and columns
// named after its warehouses and guarantors; fresh tables get both before they get its rows.

#include "platform/store/database.h"
#include "schema/catalogue.h"

namespace ravik {

struct CodeWidths {
    int npocmieststr = 3;    ///< Cost centre.
    int npocmiestpart = 4;   ///< Partner code.
    int npocmiestzak = 10;   ///< Order number.
    int npocmiestucet = 6;   ///< Account.
    int npocmiestskl = 6;    ///< Stock number. When it is preset, the stock cards are not asked.
    int npocmiestkp = 8;     ///< The stock card's column `kp`.
    int npocmiestkluc = 10;  ///< Key of a stock movement.
    int npm_en = 1;          ///< English name.
    int npm_de = 1;          ///< German name.
    int npm_it = 1;          ///< Italian name.
};

/// What a run covers.
struct Coverage {
    QString letters;  ///< Of its modules.
    bool is_archive = false;
};

/// Reads the company's widths into `widths`, and gives them to every column that holds such a code.
void carry_key_widths(Database& company, std::vector<TableDeclaration>& fresh, CodeWidths& widths,
                      const Coverage& coverage);

/// Adds a stock column for each of the company's warehouses, and its guarantors' price columns.
void add_company_columns(Database& company, std::vector<TableDeclaration>& fresh);

}  // namespace ravik
