#include "forms/ui/order_forms.h"

#include "forms/ui/order_window.h"

namespace ravik {
namespace {

QString argument(const Values& arguments, std::size_t at) {
    return at < arguments.size() && !arguments[at].is_empty() ? arguments[at].text().trimmed()
                                                              : QString();
}

}  // namespace

void register_order_forms(FormRegistry& registry, const OrderDialogs& dialogs,
                          RecordPrinting* printing) {
    register_service_lists(registry);
    const OrderWindowSeams seams{.dialogs = &dialogs, .registry = &registry, .printing = printing};
    registry.add("zakazka", [seams](const Context& context, const Values& arguments) {
        const bool is_new = argument(arguments, 1).compare("N", Qt::CaseInsensitive) == 0;
        auto* window = new OrderWindow(context, seams, {.archive = argument(arguments, 2)});
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (!window->open(argument(arguments, 0), is_new ? Opening::New : Opening::Show)) {
            delete window;
            return Value();
        }
        window->show();
        // The keys go to the new order at once, whatever the window manager decides.
        window->raise();
        window->activateWindow();
        return Value(window->session().number());
    });
}

}  // namespace ravik
