// The expression parser and evaluator. A value that an expression gives reads back from its
// literal as the same value.

#include "harness.h"

#include "platform/expr/settings_scope.h"
#include "platform/os/files.h"
#include "platform/report/layout.h"

namespace ravik::fuzz {
namespace {

Settings sample_settings() {
    Settings settings;
    settings.set("zac_ob", QDate(2026, 1, 1));
    settings.set("meno", "Žofia   ");
    settings.set("nula", 0);
    settings.set("cena", 1234.5678_d);
    return settings;
}

}  // namespace

std::vector<QByteArray> seeds() {
    std::vector<QByteArray> made;
    // The second text holds both kinds of quote and a closing bracket, so `literal` finds no
    // delimiter that the text itself lacks.
    for (const Value& value : Values{"O'K", "'\"]' OR .T. OR '", -12.5_d, true, QDate(2026, 2, 3),
                                     DateTime({2026, 3, 29}, {2, 30, 5}), Value()})
        made.push_back(literal(value).toUtf8());
    // The expressions of the reports that we ship.
    for (const QString& path : list_files(RAVIK_RESOURCES "/reports", "*.??x")) {
        const ReportLayout layout = load_layout(path);
        for (const ReportBand& band : layout.bands)
            for (const ReportObject& object : band.objects)
                if (!object.expr.isEmpty())
                    made.push_back(object.expr.toUtf8());
    }
    return made;
}

void take(const QByteArray& input) {
    // Settings and clock are built once and only read, so no input can change what a later one
    // sees.
    static const Settings settings = sample_settings();
    static const SystemClock clock;
    const SettingsScope scope(settings, clock);
    // This stands outside the `try` on purpose: an input that does not parse or evaluate throws
    // out of `take` and counts as refused. Once it has given a value, an `ExpressionError` from
    // that value's literal is a finding.
    const Value value = Expression(QString::fromUtf8(input)).evaluate(scope);
    const QString text = literal(value);
    Value again;
    try {
        again = Expression(text).evaluate(scope);
    } catch (const ExpressionError& error) {
        must(false, "a literal reads back", text + " " + error.text());
    }
    // Parsing alone is not enough: a literal of -12.5 that came back as 12.5 would pass the `try`
    // and stop here.
    must(again == value, "a literal reads back as its value", text);
}

}  // namespace ravik::fuzz
