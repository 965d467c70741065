// One editor for every declared code table: the browse window over its rows, and a record form
// whose fields are the table's declared columns with their captions.

#include "controls/browse_setup.h"
#include "controls/frm_vysled.h"
#include "frame/data_workspace.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "hlavna/editors.h"
#include "hlavna/frm_hlavni.h"
#include "hlavna/look.h"
#include "install/login_check.h"
#include "schema/catalogue.h"
#include "suite/suite_windows.h"

#include <QScreen>
#include <QScrollArea>
#include <QTimer>

namespace ravik {
namespace {

constexpr int columns_in_one_group = 10;
constexpr std::size_t groups_in_a_row = 3;  ///< More make a form wider than the screen.
constexpr int columns_in_list = 6;
constexpr int long_text = 60;  ///< Wider texts get the whole width of the form.

const TableDeclaration& code_table(const QString& name) {
    const TableDeclaration* declared = catalogue().find_table(name.trimmed().toLower());
    if (!declared || !declared->is_code_table)
        throw Error(QString("%1 nie je číselník.").arg(name.trimmed()));
    return *declared;
}

QString key_column(const Table& table) {
    const Tag* primary = table.primary_key();
    return primary ? parse_key(primary->key).front().column : QString();
}

bool is_shown(const Field& field) {
    return field.type.kind != Kind::Blob && !field.name.startsWith('_');
}

/// What the list shows until the user chooses other columns: a code table's first few.
QString first_columns(const Table& table) {
    QStringList names;
    for (const Field& field : table.fields)
        if (is_shown(field) && field.type.kind != Kind::Memo && names.size() < columns_in_list)
            names << field.name;
    return names.join(',');
}

/// A secret column shows its text masked and stores what is typed sealed. One sealed under another
/// key shows empty and stays as it is unless something new is typed.
Control& secret_field(Binder& f, const Context& context, RecordForm& form, const Field& field,
                      const QString& label) {
    const QString name = field.name;
    return f.bind(
        name, new Txttextbox(0, InputRule::Password),
        [&context, &form, name]() -> Value {
            const Cursor& row = form.row();
            if (row.at_end())
                return QString();
            try {
                return context.oapp.unseal(row.value(ColumnInfo(name)).text());
            } catch (const Error&) {
                return QString();  // Sealed under another key, which this form cannot open.
            }
        },
        [&context, &form, name](const Value& value) {
            form.row().set_value(name, context.oapp.seal(value.text().trimmed()));
        },
        {.label = label, .width = 20, .tooltip = name});
}

/// The declared columns, in their order: short ones in groups of rows, long texts under them.
void lay_out_fields(Frm_hlavni& window, const Context& context, RecordForm& form,
                    const TableDeclaration& declared) {
    Binder& f = window.fields();
    std::vector<QWidget*> groups;
    auto* wide = new Group;
    bool has_wide = false;
    Group* group = nullptr;
    int in_group = 0;
    for (const Field& field : declared.structure.fields) {
        if (!is_shown(field))
            continue;
        const QString label = field.caption.isEmpty() ? field.name : field.caption;
        const ColumnInfo column(field.name);
        const bool is_secret = declared.secret_columns.contains(field.name);
        if (!is_secret && (field.type.kind == Kind::Memo || field.type.width > long_text)) {
            wide->wide(f.field(column, {.label = label, .lines = 3, .tooltip = field.name}));
            has_wide = true;
            continue;
        }
        if (!group || in_group == columns_in_one_group) {
            group = new Group;
            groups.push_back(group);
            in_group = 0;
        }
        group->row({is_secret ? secret_field(f, context, form, field, label)
                              : f.field(column, {.label = label, .tooltip = field.name})});
        ++in_group;
    }
    std::vector<QWidget*> parts;
    for (std::size_t first = 0; first < groups.size(); first += groups_in_a_row) {
        std::vector<QWidget*> row(groups.begin() + static_cast<std::ptrdiff_t>(first),
                                  groups.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                       first + groups_in_a_row, groups.size())));
        // A short last row keeps the columns of the rows above.
        while (groups.size() > groups_in_a_row && row.size() < groups_in_a_row)
            row.push_back(new QWidget);
        parts.push_back(side_by_side(row));
    }
    if (has_wide)
        parts.push_back(wide);
    else
        delete wide;
    window.add(scrolling(stacked(parts)), 1);
}

/// Answers the key of the row to stand on.
QString edit_row(const Context& caller, const TableDeclaration& declared, const DetailCall& call) {
    const DataWorkspace own(caller);
    RecordForm form(own, declared.structure.name);
    form.ckluc = key_column(declared.structure);
    form.level_to_change = administrator_level;
    Frm_hlavni window(form, declared.caption);
    window.setObjectName("ciselnik_" + declared.structure.name);
    window.closes_when_done = true;
    lay_out_fields(window, own, form, declared);
    // Left to itself, a window opens at most two thirds of the screen wide, which cuts the last
    // group of a wide table off; this one takes the room its groups need, as far as there is.
    const QRect room = window.screen()->availableGeometry();
    window.resize(std::min(window.sizeHint().width(), room.width()),
                  std::min(window.sizeHint().height(), room.height() * 2 / 3));
    // Its height shows only once the look has sized the fields: then it grows to show them all,
    // and stays on the screen with its frame's title.
    QTimer::singleShot(0, &window, [&window, room] {
        const auto* area = window.findChild<QScrollArea*>();
        const int missing = area && area->widget()
                                ? area->widget()->sizeHint().height() - area->viewport()->height()
                                : 0;
        if (missing <= 0)
            return;
        constexpr int frame_title = 40;
        const int height = std::min(window.height() + missing, room.height() - frame_title);
        window.resize(window.width(), height);
        window.move(window.x(),
                    std::clamp(window.y(), room.top() + frame_title,
                               std::max(room.top() + frame_title, room.bottom() - height)));
    });
    window.remember_position(own, "ciselnik_" + declared.structure.name);
    const Opening opening = call.is_new ? Opening::New : Opening::Edit;
    if (!form.ckluc.isEmpty()) {
        if (!window.Init(opening, Value(call.cklhodnota)))
            return {};
    } else if (!window.Init() || !form.go_to(call.row.record()) ||
               !(call.is_new ? form.pridaj() : form.uprava())) {
        return {};
    }
    window.mirror();
    window.run();
    return form.retval && !form.ckluc.isEmpty() ? form.cklhodnota().text().trimmed()
                                                : call.cklhodnota;
}

void remove_row(const Context& context, Cursor& row, const TableDeclaration& declared) {
    require_administrator(context);
    const bool deleted = row.is_deleted();
    const Message question{deleted ? "Obnoviť vymazaný záznam?" : "Vymazať tento záznam?",
                           declared.caption, Icon::Question, Buttons::YesNo, Answer::No};
    if (rvmessagebox(context, question) != Answer::Yes)
        return;
    if (deleted)
        row.recall();
    else
        row.remove();
    row.commit();
}

}  // namespace

void edit_code_table(const Context& caller, const QString& name) {
    require_administrator(caller);
    const TableDeclaration& declared = code_table(name);
    const DataWorkspace own(caller);
    const Context& context = own;

    BrowseSetup setup{.calias = declared.structure.name,
                      .caption = declared.caption,
                      .grddefapolia = first_columns(declared.structure)};
    if (!declared.default_order.isEmpty())
        setup.order = declared.default_order;
    setup.cmenoformdet = [&context, &declared](const DetailCall& call) {
        return edit_row(context, declared, call);
    };
    setup.vymazat = [&context, &declared](Cursor& row) { remove_row(context, row, declared); };

    Frm_dialog window(context, declared.caption);
    window.setObjectName("ciselnik");
    window.add(new Frm_vysled(context, std::move(setup), &window), 1);
    window.add_cancel("Zavrieť");
    window.resize(980, 600);
    window.remember_position(context, "ciselnik");
    window.run();
}

}  // namespace ravik
