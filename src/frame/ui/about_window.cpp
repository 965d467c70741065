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
    lblprg = new QLabel(about.cprogram);
    QFont title = lblprg->font();
    title.setPointSizeF(title.pointSizeF() * 1.5);
    title.setBold(true);
    lblprg->setFont(title);
    lblprg->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblprg);

    auto* facts = new QFormLayout;
    lblapp = new QLabel(about.ccastprogramu);
    lblverzia = new QLabel(about.cverzia);
    lbldatumkomp = new QLabel(about.cdatumkomp);
    for (QLabel* value : {lblapp, lblverzia, lbldatumkomp})
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    facts->addRow("Časť programu:", lblapp);
    facts->addRow("Verzia programu:", lblverzia);
    facts->addRow("Dátum kompilácie:", lbldatumkomp);
    layout->addLayout(facts);

    lblfox = new QLabel(about.environment);
    layout->addWidget(lblfox);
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
    cmdkoniec = new QPushButton("Koniec");
    cmdkoniec->setDefault(true);
    connect(cmdkoniec, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdkoniec);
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
