#pragma once

#include "frame/about.h"
#include "frame/form_registry.h"

#include <QDialog>

namespace ravik {

/// The about box: the program, the running module, its version and compile date.
class AboutWindow : public QDialog {
public:
    explicit AboutWindow(const About& about, QWidget* parent = nullptr);
};

/// Adds "about": the about box, with the arguments of `about_box`.
void register_about(FormRegistry& registry);

}  // namespace ravik
