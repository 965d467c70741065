// The lists and pages that the order form opens by name: repair codes, read-only registers and the
// map in the browser.

#include "schema/service_lists.h"
#include "forms/ui/iris_dialog.h"
#include "forms/ui/order_forms.h"
#include "frame/opendbf.h"
#include "hlavna/frm_grvyb.h"
#include "schema/service_registers.h"
#include "servis/v_nstatzo.h"

#include "platform/os/files.h"
#include "platform/os/process.h"

#include <QDir>
#include <QTableView>
#include <QUrl>

namespace ravik {
namespace {

/// The fault codes of one guarantor's list; the code picked, or nothing.
FormRegistry::Opener fault_codes(const QString& list) {
    return [list](const Context& context, const Values& arguments) -> Value {
        Cursor& codes = opendbf(context, v_zavady::table);
        codes.restrict_to(v_zavady::zoznam == list);
        Frm_grvyb picker(context, codes, "Výber kódu poruchy",
                         grid_columns("kod,nazov", "Kód,Názov", "10,60"), v_zavady::kod.name());
        if (!picker.vyber(argument_text(arguments, 0).trimmed()))
            return {};
        return codes.value(v_zavady::kod).text().trimmed();
    };
}

/// A register to look at, which nobody changes from here.
FormRegistry::Opener read_only(const QString& table, const QString& title, const QString& fields,
                               const QString& captions) {
    return [=](const Context& context, const Values&) -> Value {
        Cursor& rows = opendbf(context, table);
        Frm_dialog window(context, title);
        auto* grid = new Grdgrid(context);
        grid->vytvorpolia(&rows, grid_columns(fields, captions));
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        window.add(grid, 1);
        window.add_cancel("Zavrieť");
        window.run();
        grid->vytvorpolia(nullptr);
        return {};
    };
}

/// The pages written for the browser; each is removed when the program ends.
using WrittenPages = std::vector<std::unique_ptr<TemporaryFile>>;

/// A page, written to a file that only this user may read, or nothing when it cannot be written.
std::optional<QString> write_page(WrittenPages& pages, const QString& page) {
    try {
        return pages.emplace_back(std::make_unique<TemporaryFile>(".html", page.toUtf8()))->path();
    } catch (const FileError&) {
        return std::nullopt;
    }
}

/// A web address, or the text of a page, goes to the desktop's browser, and never through a shell.
FormRegistry::Opener page_viewer() {
    auto pages = std::make_shared<WrittenPages>();
    return [pages](const Context& context, const Values& arguments) -> Value {
        const QString given = argument_text(arguments, 0);
        bool opened = false;
        if (given.trimmed().startsWith('<')) {
            const auto path = write_page(*pages, given);
            opened = path && opens_on_desktop(QUrl::fromLocalFile(*path));
        } else {
            const QUrl address(given, QUrl::StrictMode);
            opened = address.isValid() &&
                     (address.scheme() == "https" || address.scheme() == "http") &&
                     opens_on_desktop(address);
        }
        if (!opened)
            context.dialogs.warn("Stránku sa nepodarilo otvoriť v prehliadači.",
                                 "Vyhľadanie na mape");
        return opened;
    };
}

/// The order form hands "0," before the stored code; a cancel answers nothing.
Value iris_editor(const Context& context, const Values& arguments) {
    QString code = argument_text(arguments, 0);
    if (code.startsWith("0,"))
        code = code.mid(2);
    const auto composed = v_iris(context, code, argument_text(arguments, 2));
    return composed ? Value(*composed) : Value();
}

}  // namespace

void register_service_lists(FormRegistry& registry) {
    for (const char* list :
         {"v_sebzavady", "v_etazavady", "v_dapzavady", "v_mczavady", "v_samzavady"})
        registry.add(list, fault_codes(list));
    registry.add("v_iris", iris_editor);
    registry.add("v_nstatzo", [](const Context&, const Values& arguments) -> Value {
        return v_nstatzo(argument_text(arguments, 0), argument_text(arguments, 1));
    });
    registry.add("v_clist", read_only(v_clist::table, "Čierna listina výrobných čísiel",
                                      "vyr_cislo,datum,popis", "Výrobné číslo,Dátum,Dôvod"));
    registry.add("v_zariad",
                 read_only(v_zariad::table, "Zariadenia", "vyr_cislo,typ", "Výrobné číslo,Typ"));
    if (!registry.has("e_htmbrow"))
        registry.add("e_htmbrow", page_viewer());
}

}  // namespace ravik
