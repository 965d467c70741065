#pragma once

#include "sqlproc/s_sqlproc.h"
#include "support/frame/company_test.h"

namespace ravik {

/// Two companies on the server: this one, and its peer, which it reaches through the link.
/// Without the head-office flag the peer is the head office.
class HeadOfficeTest : public testing::Test, public TestInstallation, public Workstation {
protected:
    HeadOfficeTest();

    /// Runs the operation in batch mode.
    bool run(const QString& cco, bool head_office = false);

    /// The trimmed texts of `expression` in the table of that side, in their order.
    static QStringList texts(Database& side, const QString& table, const QString& expression,
                             const QString& condition = {});
    /// A stock document with one line for each letter of `lines`, each of that direction; the
    /// lines' keys are the document's and their number.
    static void add_document(Database& side, const QString& id, const Record& cells,
                             const QString& lines = "V");

    const CompanyFacts peer_facts = add_company();
    const std::shared_ptr<Database> peer_db;
    Database& peer;
    S_sqlproc exchange{context};
};

}  // namespace ravik
