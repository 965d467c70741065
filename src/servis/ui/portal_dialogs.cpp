/*
 * Gives an order two windows onto its dealings with the portal. The log window works in two steps:
 * the constructor builds an empty table, then read_log() fills it and tells the caller by its
 * result whether there is a log to show. The rating window collects a score from 1 to 10 and a
 * comment, sends them with the order's row through the portal module, and judges success by a mark
 * in the text of the answer.
 */
#include "servis/ui/portal_dialogs.h"

#include "controls/frmedit.h"
#include "forms/order_session.h"
#include "forms/portal_module.h"
#include "frame/opendbf.h"
#include "hlavna/editors.h"
#include "hlavna/layout.h"
#include "hlavna/window_dialogs.h"
#include "platform/store/errors.h"
#include "schema/order_sides.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace ravik {
namespace {

// The width is a lower limit in pixels; the constructor widens a column whose caption needs more.
struct LogColumn {
    const char* caption;
    int width;
};

// The number of entries sets the table's column count. read_log() lists its texts in this order,
// so a new column needs a text there too.
constexpr LogColumn log_columns[] = {
    {"Dátum a čas", 150}, {"User", 30}, {"Status", 60}, {"Reason", 60}, {"Status comment", 180},
};

constexpr auto rating_title = "Export 3C Sony";
/// What the portal's answer holds when the rating was taken.
constexpr auto success_mark = ":success>true</ax";

}  // namespace

ZakexplogDialog::ZakexplogDialog(OrderSession& order, QWidget* parent)
    : Frm_dialog(order.context(), "História komunikácie", parent), order_(order),
      grid_(new QTableWidget(0, static_cast<int>(std::size(log_columns)))) {
    QStringList captions;
    for (const LogColumn& column : log_columns)
        captions << column.caption;
    grid_->setHorizontalHeaderLabels(captions);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setContextMenuPolicy(Qt::NoContextMenu);
    grid_->verticalHeader()->hide();
    int width = 0;
    for (int column = 0; column < grid_->columnCount(); ++column) {
        // No narrower than its caption, which the short columns would clip.
        const int caption = grid_->horizontalHeader()->fontMetrics().horizontalAdvance(
                                log_columns[column].caption) +
                            24;
        // The short columns depend on this: if the caption "User" measured 28 pixels, 28 + 24 = 52
        // would win over the 30 in the table.
        const int wanted = std::max(log_columns[column].width, caption);
        grid_->setColumnWidth(column, wanted);
        width += wanted;
    }
    // Spare width goes to the last column, the status comment, which has the longest texts to
    // hold.
    grid_->horizontalHeader()->setStretchLastSection(true);
    // Eight rows before the list scrolls.
    grid_->setMinimumSize(width + 24, grid_->horizontalHeader()->sizeHint().height() +
                                          8 * grid_->verticalHeader()->defaultSectionSize() + 4);
    add(grid_, 1);
    QPushButton* closing = add_cancel("Zavrieť");
    closing->setDefault(true);
    remember_position(order.context(), "v_zakexplog");
}

// Returns true once the log has been read, even if it has no rows for this order. Before returning
// false it has told the user why, so the caller need not add a message.
bool ZakexplogDialog::read_log() {
    const Context& context = order_.context();
    // The database is looked up by the log's own table, and its kind is checked before anything is
    // read from it.
    Database& database = database_of(context, zakazka_explog::table);
    if (!database.is_server()) {
        dialogs().inform("História komunikácie s portálom sa vedie len vo firme na serveri.",
                         "História komunikácie");
        return false;
    }
    // Read into a local list first: a StoreError leaves the table untouched, and other exceptions
    // pass on to the caller.
    Records rows;
    try {
        rows = database.select(zakazka_explog::table,
                               zakazka_explog::zakazka == order_.number().trimmed());
    } catch (const StoreError& error) {
        dialogs().stop("Históriu komunikácie sa nepodarilo načítať: " + error.text(),
                       "História komunikácie");
        return false;
    }
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const Record& line = rows[static_cast<std::size_t>(row)];
        const QString status = line.get(zakazka_explog::status).trimmed();
        const QStringList texts{
            shown_text(line.value(zakazka_explog::datcas), zakazka_explog::datcas.type()),
            line.get(zakazka_explog::username).trimmed(), status,
            line.get(zakazka_explog::reason).trimmed(),
            line.get(zakazka_explog::statcomm).trimmed()};
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            // A status that begins with a capital A makes the whole row bold, so "A1" does and
            // "B1" or "a1" does not. It was trimmed above, so leading spaces do not hide the
            // letter.
            if (status.startsWith('A')) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            grid_->setItem(row, column, item);
        }
    }
    return true;
}

HodnzakDialog::HodnzakDialog(OrderSession& order, std::shared_ptr<PortalModule> portal,
                             QWidget* parent)
    : Frm_dialog(order.context(), "Hodnotenie opravy zákazníkom", parent), order_(order),
      portal_(std::move(portal)), scores_(new QButtonGroup(this)), comment_(new QLineEdit) {
    QLabel* heading = make_label("Hodnotenie opravy zákazníkom");
    QFont large = heading->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.2);
    heading->setFont(large);
    add(heading);
    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    // Each button's id is its score, which lets odoslat() use checkedId() directly. No button is
    // checked at first, so the user has to choose.
    for (int score = 1; score <= 10; ++score) {
        auto* button = new QRadioButton(QString::number(score));
        scores_->addButton(button, score);
        row->addWidget(button);
    }
    row->addStretch(1);
    add(buttons);
    auto* editing = make_button("...", "edit");
    editing->setToolTip("Upraviť v širšom okne");
    // The wider window edits a copy, and the field takes it over only when e_edit() returns true.
    connect_guarded(editing, &QPushButton::clicked, this, dialogs(), [this] {
        QString text = comment_->text();
        if (e_edit(order_.context(), text, "Vyjadrenie zákazníka k oprave", true, this))
            comment_->setText(text);
    });
    auto* comment = new Group;
    comment->row({Placed("Vyjadrenie zákazníka k oprave", comment_), Placed(editing)});
    add(comment);
    add_button(
        "Odoslať do SONY", [this] { odoslat(); }, "mail");
    add_cancel("Zavrieť");
    comment_->setMinimumWidth(360);
    remember_position(order.context(), "v_zak_hodnzak");
}

// Sends the rating and reports the outcome. The window stays open either way, so the user closes
// it or sends again.
void HodnzakDialog::odoslat() {
    const int score = scores_->checkedId();
    // checkedId() is -1 while no button is chosen, and the scores start at 1.
    if (score < 1) {
        dialogs().stop("Nie je vybraté hodnotenie !!!", rating_title);
        return;
    }
    // The order goes along as a record made from its current row, next to the arguments that name
    // the portal's operation.
    PortalRequest request{.arguments = {"EXPDIR3CS", "createSurveyResult"},
                          .zakeacem = order_.row().to_record()};
    // The score is sent as text, "7" for 7, and the customer's comment goes trimmed into
    // `dobetter`.
    request.ocsr = Record{Cell("nhodn", QString::number(score)), Cell("feedback", QString()),
                          Cell("dobetter", comment_->text().trimmed())};
    // The answer is this call's own, so an earlier success never stands for this one.
    const PortalAnswer answer = portal_->servexp(order_, request);
    // An answer without the mark counts as a failure, an empty one included.
    dialogs().warn(answer.respxml.contains(success_mark) ? "Hodnotenie bolo odoslané do SONY"
                                                         : "Hodnotenie sa nepodarilo odoslať",
                   rating_title);
}

}  // namespace ravik
