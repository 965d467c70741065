// Drawing a number must cost the same however many documents there are.

#include "data/autcis.h"
#include "measure.h"
#include "platform/store/inserter.h"
#include "schema/table_lists.h"
#include "support/frame/company_test.h"

#include <QCoreApplication>

using namespace ravik;

namespace {

/// A company with many documents of last year's series, and a hundred of this year's.
class Company : TestInstallation, Workstation {
public:
    // TestInstallation comes first among the bases because Workstation is built on it.
    Company(Engine engine, int documents) : TestInstallation(engine), Workstation(installation()) {
        // Twelve characters are enough for the longest number made here, F200000/25, which has
        // ten. Shorter counters are padded to four digits, as in F0001/25.
        database.create_table(
            {"bench", {{"doklad", types::text(12)}}, {{"doklad", "doklad", TagKind::Primary}}});
        Transaction filling{database};
        Inserter rows{database, "bench", {"doklad"}};
        for (int counter = 1; counter <= documents; ++counter)
            rows.add({QString("F%1/25").arg(counter, 4, 10, QChar('0'))});
        // This series has a hundred numbers whatever the size of the company, so drawing from it
        // shows what the other series' rows in the same table cost.
        for (int counter = 1; counter <= 100; ++counter)
            rows.add({QString("F%1/26").arg(counter, 4, 10, QChar('0'))});
        rows.finish();
        filling.commit();
        numbers_.dokautcis = true;
        // The alias has to equal the ckey given to numbers_, and use_suffix() finds the row by it.
        database.insert(dabacis::table, {{dabacis::alias, "BENCH"}, {dabacis::dokpred, "F"}});
    }

    void use_suffix(const QString& suffix) {
        database.update(dabacis::table, {{dabacis::dokza, suffix}}, dabacis::alias == "BENCH");
    }
    // The result of autcis() is not looked at, so a problem shows only as a message; throwing then
    // keeps a failed draw from passing for a quick one.
    void draw() {
        for (int drawn = 0; drawn < 100; ++drawn)
            numbers_.autcis();
        if (!dialogs.messages.empty())
            throw Error(dialogs.take().first());
    }

private:
    // As a member it is constructed before the constructor's body creates the table it names.
    Autcis numbers_{
        context, {.ckey = "BENCH", .cnacisdbf = "bench", .lhladajmax = true, .lbloksiet = false}};
};

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    for (const auto& [engine, name] :
         {std::pair{Engine::Local, "local"}, {Engine::Server, "server"}}) {
        // Both companies serve both series, since use_suffix() switches between them without
        // filling the tables again.
        Company small{engine, 2'000};
        Company large{engine, 200'000};
        for (const auto& [suffix, series] : {std::pair{"/25", "long"}, {"/26", "new"}}) {
            small.use_suffix(suffix);
            large.use_suffix(suffix);
            report(QString("next number of a %1 series, 200,000 : 2,000 documents, %2")
                       .arg(series, name),
                   time_ratio([&] { large.draw(); }, [&] { small.draw(); }), 1.5);
        }
    }
}
