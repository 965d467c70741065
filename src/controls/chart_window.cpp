/*
 * Shows a chart in a dialog with controls beside it that format it. The constructor reads the
 * definition from `grafy`, gives the chart the list's conditions, builds the controls and starts
 * the chart. Afterwards a change runs in a circle: a control edits `graf_->format`, the chart
 * applies it, and `show_format` sets the controls from the result with their signals blocked.
 * `show_chart` opens the window only when the chart has started.
 */
#include "controls/chart_window.h"

#include "frame/startapp.h"
#include "platform/core/error.h"
#include "platform/store/workspace.h"
#include "schema/charts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSpinBox>

namespace ravik {

namespace {

/// The kinds of chart that the window offers: the chart type and the gallery type.
struct ChartKind {
    const char* caption;
    int charttype, type;
};
constexpr ChartKind kinds[] = {{"Stĺpce 3-D", 54, -4100}, {"Stĺpce", 51, 3}};

}  // namespace

ChartWindow::ChartWindow(const Context& context, const QString& kod, const Cursor& rows,
                         QWidget* parent)
    : Frm_dialog(context, "Graf", parent) {
    GrafDefinition definition;
    {
        Workspace& workspace = context.workspace;
        // A table that was already open stays open, since others may be using it. One opened here
        // is closed at the end of this block, also when the error below is thrown, so the
        // definition and the title are taken out before that.
        const bool was_open = workspace.is_open(grafy::table);
        Cursor& table = was_open ? workspace[grafy::table] : workspace.open(grafy::table);
        const auto closing = qScopeGuard([&] {
            if (!was_open)
                workspace.close(grafy::table);
        });
        if (!table.find(compare("kod", Comparison::Equal, kod)))
            throw Error("Graf " + kod + " nie je medzi grafmi.");
        definition = graf_definition(table);
        setWindowTitle(table.value(grafy::nazov).as<QString>().trimmed());
    }
    graf_ = new Graf(context, context.oapp.profile_folder(), kod, definition);
    graf_->whereclause = rows.filter();
    // The chart keeps a pointer to the list's cursor, so `rows` must outlive the window.
    graf_->where_rows = &rows;
    graf_->lulozitgraf = true;
    graf_->setMinimumSize(700, 400);

    // The formatting, which the chart keeps for this user.
    auto* panel = new QWidget;
    auto* form = new QFormLayout(panel);
    auto* kind = new QComboBox;
    kind->setObjectName("kind");
    for (const ChartKind& each : kinds)
        kind->addItem(each.caption);
    auto* title = new QCheckBox("&Nadpis");
    title->setObjectName("title");
    auto* title_text = new QLineEdit;
    title_text->setObjectName("title_text");
    auto* legend = new QCheckBox("&Legenda");
    legend->setObjectName("legend");
    auto* elevation = new QSpinBox;
    elevation->setObjectName("elevation");
    elevation->setRange(0, 90);
    auto* rotation = new QSpinBox;
    rotation->setObjectName("rotation");
    rotation->setRange(0, 90);
    form->addRow("&Typ grafu", kind);
    form->addRow(title);
    form->addRow(title_text);
    form->addRow(legend);
    form->addRow("&Výška pohľadu", elevation);
    form->addRow("&Otočenie", rotation);
    auto* line = new QWidget;
    auto* beside = new QHBoxLayout(line);
    beside->setContentsMargins({});
    beside->addWidget(graf_, 1);
    beside->addWidget(panel);
    add(line, 1);
    add_cancel("&Zavrieť");

    // Copies the pointers to the controls, which are locals of the constructor, so that the
    // function can still reach them later.
    show_format_ = [=, this] {
        const GrafFormat& format = graf_->format;
        // Without the blockers, setting a control here would run its handler, which calls
        // `change`, which comes back here.
        const QSignalBlocker quiet_kind(kind), quiet_title(title), quiet_text(title_text),
            quiet_legend(legend), quiet_elevation(elevation), quiet_rotation(rotation);
        // A chart type other than 51 shows as the first kind. The format itself stays as it is
        // until the user picks a kind.
        kind->setCurrentIndex(format.charttype == kinds[1].charttype ? 1 : 0);
        title->setChecked(format.ltitlegrafu);
        title_text->setText(format.ctitlegraf);
        legend->setChecked(format.llegenda);
        elevation->setValue(format.elevation);
        rotation->setValue(format.rotation);
        // The angles can be set for the first kind, where -4100 gives 4100, but not for the
        // second, where the type is 3.
        elevation->setEnabled(std::abs(format.type) >= 4100);
        rotation->setEnabled(std::abs(format.type) >= 4100);
    };
    const auto change = [this](const std::function<void(GrafFormat&)>& edit) {
        edit(graf_->format);
        graf_->nastavgraf();
        show_format();
    };
    // Connected after the combo has been filled, because adding the first item already changes the
    // current index.
    connect(kind, &QComboBox::currentIndexChanged, this, [=](int at) {
        change([&](GrafFormat& format) {
            format.charttype = kinds[at].charttype;
            format.type = kinds[at].type;
        });
    });
    connect(title, &QCheckBox::toggled, this,
            [=](bool on) { change([&](GrafFormat& format) { format.ltitlegrafu = on; }); });
    connect(title_text, &QLineEdit::textEdited, this, [=](const QString& text) {
        change([&](GrafFormat& format) { format.ctitlegraf = text; });
    });
    connect(legend, &QCheckBox::toggled, this,
            [=](bool on) { change([&](GrafFormat& format) { format.llegenda = on; }); });
    connect(elevation, &QSpinBox::valueChanged, this,
            [=](int value) { change([&](GrafFormat& format) { format.elevation = value; }); });
    connect(rotation, &QSpinBox::valueChanged, this,
            [=](int value) { change([&](GrafFormat& format) { format.rotation = value; }); });

    // The stored formatting is read before the chart starts, and the controls are set last, so
    // that they show what is really in force.
    graf_->nacitajzini();
    ready_ = graf_->start();
    show_format();
}

void ChartWindow::show_format() {
    show_format_();
}

void show_chart(const Context& context, const QString& kod, const Cursor& rows, QWidget* parent) {
    ChartWindow window(context, kod, rows, parent);
    if (window.ready())
        window.run();
}

}  // namespace ravik
