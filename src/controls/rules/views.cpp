/*
 * Builds a view from each row of the catalogue and keeps those that match the query and whose own
 * condition holds now. The order of the catalogue is kept.
 */
#include "controls/rules/views.h"

#include "controls/rules/sources.h"
#include "frame/opendbf.h"
#include "platform/core/text.h"

namespace ravik {
namespace {

bool is_wanted(const View& view, const ViewQuery& query) {
    if (query.cdaba.isEmpty())
        return true;
    // Decided before the table names are compared, so this view depends on `zobraz_del` alone.
    if (view.shows_deleted())
        return query.zobraz_del;
    return same_name(view.kmendbf, query.cdaba) ||
           (query.zobraz_all && view.kmendbf == ecomitem::all);
}

// With 2024 as this year, "{rrrr-1}" gives 2023. The first mark found is replaced wherever it
// stands; a caption without one comes back unchanged.
QString with_year(QString caption, int this_year) {
    const std::pair<const char*, int> years_back[] = {
        {"{rrrr-1}", 1}, {"{rrrr-2}", 2}, {"{rrrr}", 0}};
    for (const auto& [mark, back] : years_back)
        if (caption.contains(mark))
            return caption.replace(mark, QString::number(this_year - back));
    return caption;
}

}  // namespace

std::vector<View> offered_views(const Context& context, const ViewQuery& query,
                                const std::function<QString(const QString&)>& lncap) {
    std::vector<View> views;
    for (const Cursor& row : opendbf_copy(context, query.cdabaitem)) {
        const auto get = [&](const Column<QString>& column) {
            return alltrim(row.get_or(column, {}));
        };
        // The argument of `value_or` is evaluated in any case, so `lncap` must be set even if each
        // row has its own translation.
        const QString caption =
            in_language(context, row, ecomitem::text).value_or(lncap(get(ecomitem::text)));
        const View view{get(ecomitem::kmendbf),
                        get(ecomitem::zobrdbf),
                        with_year(caption, context.clock.today().year()),
                        get(ecomitem::image),
                        get(ecomitem::pole),
                        get(ecomitem::poletext),
                        get(ecomitem::defapodm)};
        if (is_wanted(view, query) && is_offered(context, get(ecomitem::podmienka)))
            views.push_back(view);
    }
    return views;
}

}  // namespace ravik
