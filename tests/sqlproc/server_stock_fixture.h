#pragma once

#include "schema/stock.h"
#include "sqlproc/s_sqlproc.h"
#include "support/frame/company_test.h"

namespace ravik {

/// A company on the server with the warehouses "1" and "2" besides "XXX" and "RRR", each with its
/// stock column on the cards, and helpers that write cards and stock documents.
class ServerStock : public testing::Test, public TestInstallation, public Workstation {
protected:
    ServerStock();

    struct Line {
        QString card;
        double quantity;
        QString kind = "V";  ///< The line's own kind.
        double purchase = 0, sale = 0, sale_with_vat = 0, discount = 0, vat = 20;
        QString warehouse = "1";
        QString key = {};
    };
    void add_card(const QString& card, Record more = {});
    /// A document of the kind "P", "V" or "R" in `warehouse`, transferring to `target`.
    void add_document(const QString& id, const QString& kind, const QString& warehouse,
                      const std::vector<Line>& lines, Record more = {}, const QString& target = {});
    void add_purchase_rows(const QString& id, const QString& card, double quantity, double price);
    /// The card's levels, as "stav=… stav1=… stav2=… stavxxx=… stavrrr=…".
    QString levels(const QString& card) const;
    /// The rows of a delivered cursor, each as the chosen columns' texts joined by " ".
    QStringList rows(const QString& alias, const QStringList& columns) const;

    S_sqlproc stock{context};
    QDate day{2026, 3, 10};
};

}  // namespace ravik
