/*
 * Builds a window of conditions for a list's filter and writes the user's changes back to
 * `Ofilter`. Each condition is an `Element`: a tick box, its editors, and a `condition` function
 * that turns what they hold into a record. `offer` picks the form of a catalogue condition, while
 * `offer_column` and `offer_expression` add two free ones when the browsed table is open. Until
 * the user confirms, edits merely mark elements as `touched`; `store` then collects the touched
 * ones, writes them and has the filter rebuilt.
 */
#include "controls/e_podm.h"

#include "controls/rules/condition_choices.h"
#include "controls/rules/condition_text.h"
#include "controls/rules/sources.h"
#include "hlavna/frm_dialog.h"
#include "hlavna/grid_model.h"
#include "hlavna/look.h"
#include "platform/core/text.h"

#include <QGridLayout>
#include <QPushButton>
#include <QStackedWidget>

namespace ravik {
namespace {

// The codes of the two conditions that no catalogue holds.
constexpr auto column_code = "*stlp";
constexpr auto expression_code = "*vyr";

/// One line of the window: a check box, and the editors of the condition's value.
struct Element {
    QString kod;
    Record stored;  ///< Its row in the cursor, or else what it starts from.
    Chkcheckbox* active;
    // One for a plain value or a choice, two for a period. The column condition has the column,
    // the comparison and then one editor for each family of types.
    std::vector<Editor*> editors;
    /// Nothing while no value is given. Throws `Error` for a value that makes no sense.
    std::function<std::optional<Record>()> condition;
    // Set by the user's edits and by `clear_ticks`. `store` leaves an untouched condition as it is
    // in the filter.
    bool touched = false;

    QString stored_text(const Column<QString>& column) const { return stored.get_or(column, {}); }
};

class ConditionWindow : public Frm_dialog {
public:
    ConditionWindow(const Context& context, Ofilter& ofilter, const QString& codes,
                    QWidget* parent);

private:
    Element& add_element(const QString& kod, const QString& name, const Record& initial = {});
    void add_editor(Element& element, Editor* editor, const Value& value);
    void add_line(Element& element, const std::vector<Placed>& widgets);
    void offer(const Record& entry);
    void offer_period(Element& element, const QString& name);
    void offer_choice(Element& element, const QString& name, const Choices& choices);
    void offer_value(Element& element, const QString& name, FieldType type);
    void offer_column(Cursor& browsed);
    void offer_expression(Cursor& browsed);
    void show_ticks();
    void clear_ticks();
    bool store();

    Context context_;
    Ofilter& ofilter_;
    // A deque, because the handlers keep references to its elements. Appending to a deque leaves
    // them valid, while a growing vector would move the elements away.
    std::deque<Element> elements_;
    QGridLayout* ticks_ = new QGridLayout;  ///< Conditions that need no value.
    QGridLayout* lines_ = new QGridLayout;
};

ConditionWindow::ConditionWindow(const Context& context, Ofilter& ofilter, const QString& codes,
                                 QWidget* parent)
    : Frm_dialog(context, "Podmienky výberu", parent), context_(context), ofilter_(ofilter) {
    body()->addLayout(ticks_);
    body()->addSpacing(4);
    body()->addLayout(lines_);
    body()->addStretch();
    lines_->setColumnStretch(1, 1);
    for (const ConditionCode& code : parse_code_list(codes)) {
        // Codes marked as hidden, and those that the filter does not offer, get no line in the
        // window.
        if (const auto entry = code.hidden ? std::nullopt : ofilter_.offered(code.kod))
            offer(*entry);
    }
    if (Cursor* browsed = context.workspace.find(ofilter.calias)) {
        offer_column(*browsed);
        offer_expression(*browsed);
    }
    // Runs after the last element has been added, so that the editors of unticked conditions start
    // out locked.
    show_ticks();
    add_button(
        "Vypnúť všetky", [this] { clear_ticks(); }, "uncheck-all");
    add_ok("Použiť", [this] { return store(); });
    add_cancel();
    setMinimumWidth(620);
}

Element& ConditionWindow::add_element(const QString& kod, const QString& name,
                                      const Record& initial) {
    Element& element = elements_.emplace_back(
        Element{kod, ofilter_.find(kod).value_or(initial), new Chkcheckbox(name)});
    fields().bind(kod, element.active, {}, {});
    element.active->set_value(element.stored.get_or(pompodm::pouzit, false));
    // A condition with `povinne` set keeps its tick: the user cannot change it, and `clear_ticks`
    // passes over it.
    element.active->set_editable(!element.stored.get_or(pompodm::povinne, false));
    element.active->on_edit = [this, &element] {
        element.touched = true;
        show_ticks();
    };
    return element;
}

void ConditionWindow::add_editor(Element& element, Editor* editor, const Value& value) {
    // The tick box is bound under the code itself and the editors under the code and their
    // position, so the editors of `*stlp` are `*stlp0`, `*stlp1` and so on. The number is the size
    // before the editor is added below.
    fields().bind(element.kod + QString::number(element.editors.size()), editor, {}, {});
    editor->set_value(value);
    // Attached after the value is set, so that filling the editor cannot count as the user's edit.
    editor->on_edit = [&element] { element.touched = true; };
    element.editors.push_back(editor);
}

void ConditionWindow::add_line(Element& element, const std::vector<Placed>& widgets) {
    const int row = lines_->rowCount();
    lines_->addWidget(element.active, row, 0);
    lines_->addWidget(strip(widgets), row, 1);
}

void ConditionWindow::offer(const Record& entry) {
    const Record initial = ofilter_.condition_from(entry);
    const QString name =
        in_language(context_, entry, podmienky::nazov).value_or(entry.get(podmienky::nazov));
    const QString prvok = entry.get(podmienky::prvok).toLower();
    // Nothing is left to ask when the entry brings a finished expression, or a default value
    // without naming an editor. Such a condition is a mere tick box.
    const bool is_fixed = !entry.empty(podmienky::vyrazfox) ||
                          (prvok.isEmpty() && !entry.empty(podmienky::defavalue));
    Element& element = add_element(initial.get(pompodm::kod), name, initial);
    if (is_fixed) {
        // Fills rows of three: with four boxes already there, the next goes to row 1, column 1,
        // counted from 0.
        ticks_->addWidget(element.active, ticks_->count() / 3, ticks_->count() % 3);
        element.condition = [initial] { return initial; };
    } else if (prvok == condition_element::period) {
        offer_period(element, name);
    } else if (const auto choices = condition_choices(context_, prvok)) {
        offer_choice(element, name, *choices);
    } else {
        const FieldType declared = value_type(entry.get(podmienky::typpola));
        // The type of the real column goes before the one that the catalogue declares, which
        // serves when the column's type is not known.
        offer_value(element, name, ofilter_.type_of(entry.get(podmienky::pole)).value_or(declared));
    }
}

void ConditionWindow::offer_period(Element& element, const QString& name) {
    auto* from = new Txtdatum(context_.clock);
    auto* to = new Txtdatum(context_.clock);
    // The stored value holds both days with a semicolon between them. A missing or unreadable part
    // becomes an invalid date, which leaves that end of the period open.
    const QStringList days = element.stored_text(pompodm::hodnota).split(';');
    add_editor(element, from, parse_date(days.value(0)).value_or(QDate()));
    add_editor(element, to, parse_date(days.value(1)).value_or(QDate()));
    add_line(element, {{"od", from}, {"do", to}});
    element.condition = [=, this, &element]() -> std::optional<Record> {
        const auto first = from->value().as<QDate>();
        const auto last = to->value().as<QDate>();
        if (!first.isValid() && !last.isValid())
            return std::nullopt;
        // A single day is allowed, as equal dates pass. An invalid first day sorts before valid
        // ones, so a period with just an end passes too.
        if (last.isValid() && last < first)
            throw BadValue("Koniec obdobia je skôr ako jeho začiatok.");
        return ofilter_.period(element.stored_text(pompodm::pole), name, first, last);
    };
}

void ConditionWindow::offer_choice(Element& element, const QString& name, const Choices& choices) {
    auto* combo = new Cbocombobox(choices);
    const QString code = element.stored_text(pompodm::hodnota);
    // Without a stored code the first choice is preselected, so ticking the box is enough to get a
    // condition.
    add_editor(element, combo, code.isEmpty() && !choices.empty() ? choices.front().code : code);
    add_line(element, {combo});
    // The capture copies `choices`, although it comes in as a reference: the caller's list is gone
    // by the time the window is confirmed.
    element.condition = [=, &element]() -> std::optional<Record> {
        if (combo->value().is_empty())
            return std::nullopt;
        return chosen_condition(element.stored_text(pompodm::pole), name, combo->value(), choices);
    };
}

void ConditionWindow::offer_value(Element& element, const QString& name, FieldType type) {
    // A type that also holds a time is narrowed to a plain date, so the user enters a day.
    if (type.is_date())
        type = types::date;
    Editor* editor = make_editor(type, context_.clock);
    add_editor(element, editor, stored_value(element.stored_text(pompodm::hodnota), type));
    add_line(element, {editor->widget()});
    element.condition = [=, &element]() -> std::optional<Record> {
        // An empty text or date means that no value was given. Other types go on to the
        // comparison, because zero or false can be just what is sought.
        if (editor->value().is_empty() && (type.is_text() || type.is_date()))
            return std::nullopt;
        return comparison(element.stored_text(pompodm::pole), name,
                          element.stored_text(pompodm::operator_), editor->value());
    };
}

void ConditionWindow::offer_column(Cursor& browsed) {
    Choices columns;
    // Blob columns are left out. The codes are upper-case names, the same form in which the
    // condition's column is started above the list's editors.
    for (const Field& field : browsed.fields())
        if (field.type.kind != Kind::Blob)
            columns.push_back({translated(caption_of(browsed, field.name)), upper(field.name)});
    std::ranges::sort(columns, [](auto& a, auto& b) { return compare_slovak(a.text, b.text) < 0; });

    Element& element =
        add_element(column_code, "Stĺpec", {{pompodm::pole, upper(browsed.fields().front().name)}});
    auto* column = new Cbocombobox(columns);
    auto* how = new Cbocombobox;
    add_editor(element, column, element.stored_text(pompodm::pole));
    add_editor(element, how, element.stored_text(pompodm::operator_));
    // Describes the column chosen at the moment of the call, with its caption as shown; the
    // functions below call it again whenever they need the current choice.
    const auto field = [column, &browsed] {
        const QString name = column->value().as<QString>();
        return Field{upper(name), browsed.structure().field(name).type, column->currentText()};
    };

    // One editor for each family of types, of which the chosen column's is shown.
    auto* boxes = new QStackedWidget;
    for (const FieldType type : value_types) {
        // The stored value belongs to one family of types, so just that editor receives it and the
        // others start empty.
        const bool is_own = type == value_type(field().type);
        add_editor(element, make_editor(type, context_.clock),
                   stored_value(is_own ? element.stored_text(pompodm::hodnota) : "", type));
        boxes->addWidget(element.editors.back()->widget());
    }
    boxes->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const auto follow_column = [=] {
        const Choices offered = comparisons_for(field().type);
        how->set_choices(offered);
        // The comparison chosen earlier is kept when the new column's type offers it too;
        // otherwise the first one offered is taken.
        if (std::ranges::count(offered, how->value(), &Choice::code) == 0)
            how->set_value(offered.front().code);
        // The pages were added in the order of `value_types`, so the family's position there is
        // also its page: the third family is page 2.
        boxes->setCurrentIndex(
            int(std::ranges::find(value_types, value_type(field().type)) - value_types));
    };
    follow_column();
    // Replaces the handler that `add_editor` attached, so it has to mark the element as touched
    // itself.
    column->on_edit = [follow_column, &element] {
        element.touched = true;
        follow_column();
    };
    add_line(element, {column, how, boxes});
    element.condition = [=] {
        // Reads the visible editor alone; what was typed for another family of types stays hidden
        // and does not count.
        const Value value = dynamic_cast<Editor&>(*boxes->currentWidget()).value();
        return column_condition(field(), how->value().as<QString>(), value);
    };
}

void ConditionWindow::offer_expression(Cursor& browsed) {
    Element& element = add_element(expression_code, "Vlastný výraz");
    auto* box = new Txttextbox;
    box->setPlaceholderText("STAV='P' .AND. CENA>100");
    add_editor(element, box, element.stored_text(pompodm::podm_fox));
    add_line(element, {box});
    element.condition = [box, &browsed]() -> std::optional<Record> {
        const QString expression = box->value().as<QString>().trimmed();
        if (expression.isEmpty())
            return std::nullopt;
        // Runs while `store` is still collecting, so an error thrown here leaves the filter
        // unchanged.
        check_filter(browsed, expression);
        return Record{{pompodm::podm_fox, expression}, {pompodm::podm_slk, expression}};
    };
}

void ConditionWindow::show_ticks() {
    for (const Element& element : elements_)
        for (Editor* editor : element.editors)
            editor->set_editable(element.active->isChecked());
}

void ConditionWindow::clear_ticks() {
    for (Element& element : elements_) {
        // Conditions with a locked tick stay on. The others are marked as touched here, so that
        // `store` switches them off; until then the filter is not changed.
        if (element.active->is_editable()) {
            element.active->set_value(false);
            element.touched = true;
        }
    }
    show_ticks();
}

/// All are read before any is written, so that a mistake changes nothing.
bool ConditionWindow::store() {
    std::vector<std::pair<QString, std::optional<Record>>> changes;
    for (const Element& element : elements_)
        if (element.touched)
            changes.emplace_back(element.kod,
                                 element.active->isChecked() ? element.condition() : std::nullopt);
    for (auto& [kod, condition] : changes) {
        if (condition) {
            // Completes the record before it is written; for the free expression `objekt` becomes
            // `e_*vyr`.
            condition->merge({{pompodm::objekt, "e_" + kod}, {pompodm::neukazovat, false}});
            ofilter_.write(kod, *condition);
        } else {
            ofilter_.switch_off(kod);
        }
    }
    // Called once, after the last write, so the filter is put together from the complete set of
    // conditions.
    ofilter_.podmvytvor();
    return true;
}

}  // namespace

bool e_podm(const Context& context, Ofilter& ofilter, const QString& codes, QWidget* parent) {
    return ConditionWindow(context, ofilter, codes, parent).run();
}

}  // namespace ravik
