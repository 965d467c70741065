/*
 * Builds a row of a check box, a colour swatch and a button, bound to the settings whose names end
 * in the mark's digit. The widget keeps no copy of the colour: it is read from the settings
 * whenever it is needed, and set_coznfarba1 writes it there and repaints the swatch in one step.
 */
#include "controls/grdfarozn.h"

#include "hlavna/layout.h"

#include <QBoxLayout>
#include <QColorDialog>
#include <QPushButton>

namespace ravik {
namespace {

// The lowest byte is red, so 255 gives pure red and 65280 (255 << 8) pure green.
QColor colour_of(int number) {
    return {number & 0xff, number >> 8 & 0xff, number >> 16 & 0xff};
}

}  // namespace

Grdfarozn::Grdfarozn(Settings& variables, int mark, QWidget* parent)
    : QWidget(parent), variables_(variables), digit_(QString::number(mark)), shcolor_(new QFrame) {
    auto* chkozn = new Chkcheckbox(variable("_coznt").text());
    QPushButton* cmdvyber = make_button("Farba…");
    shcolor_->setFixedSize(36, 20);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(chkozn, 1);
    layout->addWidget(shcolor_);
    layout->addWidget(cmdvyber);

    // Set before toggled is connected, so showing the stored state does not write it back.
    chkozn->set_value(variable("loznzaznam").as<bool>());
    cmdvyber->setEnabled(chkozn->isChecked());
    set_coznfarba1(coznfarba1());
    connect(chkozn, &QCheckBox::toggled, this, [this, cmdvyber](bool on) {
        variables_.set("loznzaznam" + digit_, on);
        cmdvyber->setEnabled(on);
    });
    connect(cmdvyber, &QPushButton::clicked, this, &Grdfarozn::choose_colour);
}

void Grdfarozn::set_coznfarba1(int colour) {
    variables_.set("coznfarba" + digit_, colour);
    shcolor_->setStyleSheet("border: 1px solid gray; background: " + colour_of(colour).name());
}

void Grdfarozn::choose_colour() {
    // A cancelled dialog returns an invalid colour, and the stored one stays.
    if (const QColor chosen = QColorDialog::getColor(colour_of(coznfarba1()), this);
        chosen.isValid())
        set_coznfarba1(chosen.red() | chosen.green() << 8 | chosen.blue() << 16);
}

}  // namespace ravik
