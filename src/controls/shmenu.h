#pragma once

#include "frame/context.h"

class QMenu;

namespace ravik {

/// Adds the rows of a menu table to a popup. A row's `pad` and `sprava` are expressions that give
/// its prompt and its status text; its `akcia` is handed to the host, and never run here.
struct Shmenu {
    QString cshdaba;  ///< The menu table; with none, nothing is added.
    /// Looks an action up and runs it.
    std::function<void(const QString& akcia)> run;
    /// Fills the further popup that an action beginning with "ACTI" names in its last word.
    std::function<void(QMenu& popup, const QString& name)> fill_popup;

    /// Adds the rows of the menu table to `sklfun`, in their order.
    void menu(const Context& context, QMenu& sklfun) const;
};

}  // namespace ravik
