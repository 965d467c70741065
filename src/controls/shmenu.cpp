/*
 * Turns each row of a menu table into either an action or a further popup, while the table is open
 * under a temporary alias.
 */
#include "controls/shmenu.h"

#include "frame/opendbf.h"
#include "hlavna/look.h"
#include "hlavna/window_dialogs.h"

#include <QMenu>
#include <QScopeGuard>

namespace ravik {

void Shmenu::menu(const Context& context, QMenu& sklfun) const {
    if (cshdaba.isEmpty())
        return;
    // Closes the alias also when an expression in a row throws.
    const auto closing = qScopeGuard([&] { context.workspace.close("shmenu"); });
    for (const Cursor& row : opendbf(context, cshdaba, {.alias = "shmenu"})) {
        const auto text_of = [&](const QString& column) {
            return translated(row.evaluate(row.value(column).text()).text());
        };
        // Single blanks make the last word easy to cut off below.
        const QString akcia = row.value("akcia").text().simplified();
        QAction* bar = nullptr;
        if (akcia.startsWith("ACTI", Qt::CaseInsensitive)) {
            QMenu* popup = sklfun.addMenu(text_of("pad"));
            if (fill_popup)
                fill_popup(*popup, akcia.section(' ', -1));
            bar = popup->menuAction();
        } else {
            // The entry is chosen after the row and the alias are gone, so it holds its own
            // copies.
            bar = sklfun.addAction(text_of("pad"), [context, akcia, run = run] {
                attempt(context.dialogs, [&] { run(akcia); });
            });
        }
        bar->setStatusTip(text_of("sprava"));
    }
}

}  // namespace ravik
