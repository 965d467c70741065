#include "forms/ui/order_forms.h"

#include "forms/logistics.h"
#include "forms/ui/order_window.h"
#include "forms/ui/register_dialog.h"
#include "platform/os/process.h"
#include "schema/zakazka.h"

#include <QUrl>

namespace ravik {
namespace {

/// A document is handed to the desktop by its address or its file, and never through a shell.
Value open_document(const Context& context, const Values& arguments) {
    const QUrl address =
        QUrl::fromUserInput(argument_text(arguments, 0).trimmed(), {}, QUrl::AssumeLocalFile);
    const QStringList schemes = {"http", "https", "file"};
    if (!address.isValid() || !schemes.contains(address.scheme()) || !opens_on_desktop(address)) {
        context.dialogs.warn("Dokument sa nepodarilo otvoriť.", "Dokumenty typu zariadenia");
        return false;
    }
    return true;
}

/// The configuration that shows the order of this number; a new one, or one that is not found,
/// takes the form's own.
using OwnProfile = std::function<OrderProfile(const Context&)>;

OrderProfile profile_to_show(const Context& context, const QString& number, bool is_new,
                             const QString& archive, const OwnProfile& own) {
    if (is_new || number.isEmpty() || !archive.isEmpty())
        return own(context);
    const auto order = context.database().select_first(zakazka::table, zakazka::zakazka == number);
    return order ? profile_of_order(*order, context.settings) : own(context);
}

}  // namespace

void register_order_forms(FormRegistry& registry, const OrderDialogs& dialogs,
                          RecordPrinting* printing) {
    register_service_lists(registry);
    const OrderWindowSeams seams{.dialogs = &dialogs, .registry = &registry, .printing = printing};
    const auto opener = [seams](OwnProfile own) {
        return [seams, own](const Context& context, const Values& arguments) -> Value {
            const bool is_new =
                argument_text(arguments, 1).trimmed().compare("N", Qt::CaseInsensitive) == 0;
            const QString archive = argument_text(arguments, 2).trimmed();
            auto* window =
                new OrderWindow(context, seams, {.archive = archive},
                                profile_to_show(context, argument_text(arguments, 0).trimmed(),
                                                is_new, archive, own));
            window->setAttribute(Qt::WA_DeleteOnClose);
            if (!window->open(argument_text(arguments, 0).trimmed(),
                              is_new ? Opening::New : Opening::Show)) {
                delete window;
                return Value();
            }
            const Value number(window->session().number());
            if (arguments.size() > 3 && arguments[3] == Value(true)) {
                window->exec();  // It is gone when it has been closed.
                return number;
            }
            window->show();
            // The keys go to the new order at once, whatever the window manager decides.
            window->raise();
            window->activateWindow();
            return number;
        };
    };
    registry.add("zakazka", opener([](const Context& context) {
                     return new_order_profile(context.settings);
                 }));
    registry.add("v_zakazerp", opener([](const Context&) { return erp_profile(); }));
    if (!registry.has(serial_pattern_routine))
        registry.add(serial_pattern_routine, [](const Context&, const Values& arguments) {
            return check_serial_pattern(arguments);
        });
    if (!registry.has("shellexec"))
        registry.add("shellexec", open_document);
    registry.add("v_kasadet", [](const Context& context, const Values& arguments) {
        return Value(kasadet(context, argument_text(arguments, 0)));
    });
}

}  // namespace ravik
