#pragma once

#include "schema/eshop_remote.h"
#include "sqlproc/s_sqlproc.h"
#include "support/frame/company_test.h"

namespace ravik {

/// A server company, and on the same server the directory of web databases and an e-shop's own
/// database, which the company reaches through a link.
class EshopTest : public testing::Test, public TestInstallation, public Workstation {
protected:
    explicit EshopTest(EshopKind kind = EshopKind::Retail);

    /// Runs the operation on the e-shop "eshop1" in batch mode.
    bool send(const QString& cco, const QString& cpol = "ALL", const QString& ckon = {});

    /// A card with `cells` over plain values: a web card of group "G1" with stock 5.
    void add_card(const QString& number, const Record& cells = {});
    void set_card(const QString& number, const Record& cells);
    void add_row(const QString& table, const Record& cells);
    /// The trimmed texts of `expression` in the e-shop's `table`, in order.
    QStringList shop_texts(const QString& table, const QString& expression,
                           const QString& condition = {});
    qint64 shop_count(const QString& table, const QString& condition = {});
    Value shop_value(const QString& select);

    TestDatabase directory{Engine::Server};
    TestDatabase shop{Engine::Server};
    std::shared_ptr<Database> shop_db;
    S_sqlproc exchange{context};
};

}  // namespace ravik
