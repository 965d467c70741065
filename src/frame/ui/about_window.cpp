#include "frame/ui/about_window.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ravik {

AboutWindow::AboutWindow(const About& about, QWidget* parent) : QDialog(parent) {
    setWindowTitle("O aplikácii");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setModal(true);
    if (!about.icon.isEmpty())
        setWindowIcon(QIcon(about.icon));

    auto* layout = new QVBoxLayout(this);
    if (!about.picture.isEmpty()) {
        auto* picture = new QLabel;
        picture->setPixmap(QPixmap(about.picture).scaledToWidth(360, Qt::SmoothTransformation));
        picture->setAlignment(Qt::AlignCenter);
        layout->addWidget(picture);
    }
    auto* program = new QLabel(about.cprogram);
    QFont title = program->font();
    title.setPointSizeF(title.pointSizeF() * 1.5);
    title.setBold(true);
    program->setFont(title);
    program->setAlignment(Qt::AlignCenter);
    layout->addWidget(program);

    auto* facts = new QFormLayout;
    for (const auto& [caption, text] : {std::pair{"Časť programu:", about.ccastprogramu},
                                        {"Verzia programu:", about.cverzia},
                                        {"Dátum kompilácie:", about.cdatumkomp}}) {
        auto* value = new QLabel(text);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        facts->addRow(caption, value);
    }
    layout->addLayout(facts);

    layout->addWidget(new QLabel(about.environment));
    if (!about.web_address.isEmpty()) {
        auto* visit = new QHBoxLayout;
        visit->addWidget(new QLabel("Navštívte našu lokalitu"));
        auto* link = new QLabel(
            QString("<a href=\"%1\">%2</a>")
                .arg(about.web_address.toHtmlEscaped(), about.web_address.toHtmlEscaped()));
        link->setOpenExternalLinks(true);
        link->setTextInteractionFlags(Qt::TextBrowserInteraction);
        visit->addWidget(link);
        visit->addStretch();
        layout->addLayout(visit);
    }
    auto* close = new QPushButton("Koniec");
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    setMinimumWidth(380);
}

void register_about(FormRegistry& registry) {
    registry.add("about", [](const Context& context, const Values& arguments) {
        AboutWindow box(about_box(context, arguments), QApplication::activeWindow());
        box.exec();
        return Value();
    });
}

}  // namespace ravik
