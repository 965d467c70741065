#include "forms/ui/order_forms.h"

#include "forms/ui/order_window.h"

namespace ravik {
void register_order_forms(FormRegistry& registry, const OrderDialogs& dialogs,
                          RecordPrinting* printing) {
    register_service_lists(registry);
    const OrderWindowSeams seams{.dialogs = &dialogs, .registry = &registry, .printing = printing};
    registry.add("zakazka", [seams](const Context& context, const Values& arguments) {
        const bool is_new =
            argument_text(arguments, 1).trimmed().compare("N", Qt::CaseInsensitive) == 0;
        auto* window =
            new OrderWindow(context, seams, {.archive = argument_text(arguments, 2).trimmed()});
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
    });
}

}  // namespace ravik
