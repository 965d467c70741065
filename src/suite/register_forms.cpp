// The registers of users and of companies, for administrators.

#include "frame/data_workspace.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "hlavna/frm_dialog.h"
#include "hlavna/grdgrid.h"
#include "hlavna/look.h"
#include "install/administration.h"
#include "install/register_changes.h"
#include "suite/editing_form.h"
#include "suite/suite_windows.h"

namespace ravik {
namespace {

// These two columns exist for the lists: listed_rows() works out their values for each record.
constexpr Column<bool> spravca{"spravca", types::logical, "Správca"};
constexpr Column<bool> na_serveri{"na_serveri", types::logical, "Na serveri"};

/// A register shown in a grid, with buttons for its rows; the grid is filled anew after each.
class RegisterWindow : public Frm_dialog {
public:
    // `columns` names the columns to show, separated by commas without spaces, and each of them
    // must be a field of `structure`. The grid stays empty until fill() is called.
    RegisterWindow(const Context& context, const QString& caption, Table structure,
                   const QString& columns)
        : Frm_dialog(context, caption), own_(context),
          rows_(own_.context().workspace.create(structure)), grid_(new Grdgrid(context, this)) {
        grid_->sortable = false;
        grid_->lautprepvelkpoli = true;
        // A work cursor keeps no captions, so the columns take the declared ones.
        const QFontMetrics metrics(grid_->font());
        for (const QString& name : columns.split(',')) {
            const Field& field = structure.field(name);
            // A column takes the width of its caption or of its expected text, whichever is more;
            // text counts as 16 characters at most, other kinds as 6. At 7 pixels a character, a
            // text column 40 wide gets 16 * 7 + 16 = 128 pixels, unless its caption and 24 pixels
            // of room need more.
            const int characters =
                field.type.kind == Kind::Text ? std::min(field.type.width, 16) : 6;
            const int width = std::max(metrics.horizontalAdvance(field.caption) + 24,
                                       metrics.averageCharWidth() * characters + 16);
            columns_.push_back({.field = name, .caption = field.caption, .width = width});
        }
        add(grid_, 1);
        resize(760, 460);
    }

    /// A button that works on the row in front; the register is read again after it.
    void add_row_button(const QString& caption, const QString& icon,
                        std::function<void(Cursor& row)> work, bool needs_row = true) {
        add_button(
            caption,
            [this, work = std::move(work), needs_row] {
                // With needs_row false, `work` still receives the cursor but must not count on
                // where it stands. A throw here or in `work` skips the refill.
                if (needs_row && !grid_->stand_on_current())
                    throw Error("Vyberte riadok.");
                work(rows_);
                // Runs whatever `work` did, so the register is read again even after an edit that
                // the user gave up.
                fill();
            },
            icon);
    }

    // The register is read before the old rows are cleared, so a reading that throws leaves them
    // in place. The rows are copies: changes go to the register itself and show here after the
    // next fill.
    void fill() {
        const Records rows = read_rows();
        rows_.clear();
        for (const Record& row : rows)
            rows_.append(row);
        rows_.first();
        grid_->vytvorpolia(&rows_, columns_);
        grid_->setFocus();
    }

    /// The buttons that add a row and edit the one in front; Enter and a double click edit too.
    /// `edit` is handed no row for a new one, and answers true once it has stored its row.
    void add_editing(const QString& new_caption, std::function<bool(const Cursor* row)> edit) {
        // The buttons ignore the answer of `edit`, because add_row_button() fills the grid again
        // in either case.
        add_row_button(
            new_caption, "add", [edit](Cursor&) { edit(nullptr); }, false);
        add_row_button("&Upraviť", "edit", [edit](Cursor& row) { edit(&row); });
        // Activation does not pass through add_row_button(), so it checks the row and fills the
        // grid itself. Here an edit that was given up causes no new reading, and without a row
        // nothing happens.
        grid_->on_activate = [this, edit] {
            if (grid_->stand_on_current() && edit(&rows_))
                fill();
        };
    }

    // Must be set before the first fill(); calling an empty std::function throws.
    std::function<Records()> read_rows;

private:
    // Must stay declared before rows_: members are initialised in this order, and the cursor is
    // created in this workspace.
    DataWorkspace own_;
    Cursor& rows_;
    Grdgrid* grid_;
    GridColumns columns_;
};

/// A register as its window lists it: the declared columns that `shown` lets through, and `derived`.
Table listed_table(const QString& name, const Fields& declared,
                   const std::function<bool(const Field&)>& shown, const Field& derived) {
    // The declared order of the columns is kept; the derived one comes last and does not pass
    // through `shown`.
    Table table{.name = name};
    std::ranges::copy_if(declared, std::back_inserter(table.fields), shown);
    table.fields.push_back(derived);
    return table;
}

/// The rows of such a list, from the register's records; `derive` gives the derived column.
Records listed_rows(const Table& table, const Records& records, const Column<bool>& derived,
                    const std::function<bool(const Record&)>& derive) {
    Records rows;
    for (const Record& record : records) {
        Record row;
        // Goes by the columns of the list, so a column that listed_table() left out is not copied.
        // One that the record lacks stays unset. The derived value is set after the loop and so
        // has the last word.
        for (const Field& field : table.fields)
            if (record.has(field.name))
                row.set(Cell(field.name, record.value(field.name)));
        row.set(derived, derive(record));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Blobs and the heslo column are left out, so neither the grid nor the form opened from it
// receives the stored password.
Table user_table() {
    return listed_table(
        "uzivatel_zoznam", uzivatel::fields(),
        [](const Field& field) {
            return field.type.kind != Kind::Blob && field.name != uzivatel::heslo.name();
        },
        spravca);
}

// The mark is worked out from the whole register record: a user counts as an administrator when
// their level for service_application reaches administrator_level.
Records users(Startapp& oapp) {
    return listed_rows(user_table(), Registers(oapp).nacitajuser(), spravca,
                       [](const Record& user) {
                           return access_level(user, service_application) >= administrator_level;
                       });
}

/// The form of one user; a new one when `row` is null. True once it is stored.
bool edit_user(const Context& context, const Cursor* row) {
    using namespace uzivatel;
    // The values are copied into locals that the fields edit, so nothing reaches the register
    // before the form is saved.
    const bool is_new = row == nullptr;
    QString login = is_new ? QString() : row->get(username).trimmed();
    QString full_name = is_new ? QString() : row->get(meno).trimmed();
    QString initials = is_new ? QString() : row->get(cuserinic).trimmed();
    QString mail = is_new ? QString() : row->get(e_mail).trimmed();
    QString phone = is_new ? QString() : row->get(telefon).trimmed();
    QString language = is_new ? QString() : row->get(jazyk).trimmed();
    // Read from the derived column, so `row` must come from the window's list and not straight
    // from the register.
    bool administrator = !is_new && row->get(spravca);
    QString password, again;

    EditingForm form(context, is_new ? "Nový používateľ" : "Používateľ " + login);
    form.setObjectName("uzivatel");
    Binder& f = form.fields();
    // The login name can be typed for a new user alone; afterwards change_user() goes by it to
    // know whom to change.
    form.add(
        (new Group("Používateľ"))
            ->row({f.variable("username", login, new Txttextbox(username.type().width),
                              {.label = username.caption(),
                               .editable = is_new ? Editable::Always : Editable::Never})})
            ->row({f.variable("meno", full_name, new Txttextbox(meno.type().width),
                              {.label = meno.caption()})})
            ->row({f.variable(
                "cuserinic", initials, new Txttextbox(cuserinic.type().width, InputRule::Capitals),
                {.label = cuserinic.caption(), .tooltip = "Dve písmená: značka technika"})})
            ->row({f.variable("e_mail", mail, new Txttextbox(e_mail.type().width),
                              {.label = e_mail.caption(), .width = 30})})
            ->row({f.variable("telefon", phone, new Txttextbox(telefon.type().width),
                              {.label = telefon.caption()})})
            ->row({f.variable(
                "jazyk", language,
                new Cbocombobox({{"Slovensky", ""}, {"English", "EN"}, {"Česky", "CZ"}}),
                {.label = jazyk.caption()})})
            ->row({f.variable("spravca", administrator, new Chkcheckbox, {.label = "Správca"})}));
    // The list carries no password, so both fields start empty for an existing user too.
    form.add((new Group(is_new ? "Heslo" : "Nové heslo"))
                 ->row({f.variable(
                     "heslo", password, new Txttextbox(0, InputRule::Password),
                     {.label = "Heslo",
                      .tooltip = is_new ? "Prázdne: bez hesla" : "Prázdne: heslo sa nemení"})})
                 ->row({f.variable("heslo2", again, new Txttextbox(0, InputRule::Password),
                                   {.label = "Heslo znova"})}));
    form.add_save("Uložiť", [&] {
        // Two empty fields match, which is how a new user is stored without a password and an
        // existing one keeps theirs. On a mismatch nothing is stored and the focus returns to the
        // first field.
        if (password != again) {
            rvmessagebox(context, "Heslá sa nezhodujú.", Icon::Stop, "Používateľ");
            form.fields().focus("heslo");
            return false;
        }
        // Holds what both cases store; the login name and the password are added below where they
        // apply.
        Record values{{meno, full_name.trimmed()},
                      {cuserinic, initials.trimmed()},
                      {e_mail, mail.trimmed()},
                      {telefon, phone.trimmed()},
                      {jazyk, language}};
        // The new record gets the heslo column even when it is empty. The login name is trimmed
        // but the password is not, so spaces typed in it count.
        if (is_new) {
            values.set(username, login.trimmed());
            values.set(heslo, password);
            add_user(context.oapp, values, administrator);
        } else {
            // An empty password is not put into the record: change_user() then gets the five
            // columns above and no heslo, instead of an empty value to store.
            if (!password.isEmpty())
                values.set(heslo, password);
            change_user(context.oapp, login, values, administrator);
        }
        return true;
    });
    form.add_cancel("Zrušiť");
    return form.run();
}

// sqlpass is left out, so the window's rows do not hold it.
Table company_table() {
    return listed_table(
        "firmy_zoznam", firmy::fields(),
        [](const Field& field) { return field.name != firmy::sqlpass.name(); }, na_serveri);
}

// The mark comes from firmy::is_on_server, which is given the whole register record and not the
// shortened row of the list.
Records companies(Startapp& oapp) {
    return listed_rows(company_table(), Registers(oapp).nacitajzoznam(), na_serveri,
                       firmy::is_on_server);
}

// The form of one company, a new one when `row` is null; true once it is stored. The folder and
// the server are entered for a new company alone, and the folder later tells which company to
// change. The place in the order, poradie, is offered for an existing company alone.
bool edit_company(const Context& context, const Cursor* row) {
    using namespace firmy;
    const bool is_new = row == nullptr;
    QString folder = is_new ? QString() : row->get(adresar).trimmed();
    QString name = is_new ? QString() : row->get(firma).trimmed();
    QString logins = is_new ? QString() : row->get(uzivatelia).trimmed();
    int place = is_new ? 0 : row->get(poradie);
    bool on_server_ = false;
    QString server, server_login, server_password;

    EditingForm form(context, is_new ? "Nová firma" : "Firma " + folder);
    form.setObjectName("firma");
    Binder& f = form.fields();
    auto* company =
        (new Group("Firma"))
            ->row({f.variable("adresar", folder,
                              new Txttextbox(adresar.type().width, InputRule::Capitals),
                              {.label = adresar.caption(),
                               .editable = is_new ? Editable::Always : Editable::Never,
                               .tooltip = "Adresár firmy v adresári programu"})})
            ->row({f.variable("firma", name, new Txttextbox(firma.type().width),
                              {.label = firma.caption()})})
            ->row({f.variable("uzivatelia", logins, new Txttextbox(uzivatelia.type().width),
                              {.label = uzivatelia.caption(),
                               .width = 30,
                               .tooltip = "Prihlasovacie mená oddelené čiarkami; "
                                          "prázdne: všetci"})});
    if (!is_new)
        company->row({f.variable("poradie", place, new Txtcislo(poradie.type()),
                                 {.label = poradie.caption()})});
    form.add(company);
    if (is_new)
        form.add(
            (new Group("Údaje na serveri"))
                ->row({f.variable("na_serveri", on_server_, new Chkcheckbox,
                                  {.label = "Na serveri"})})
                ->row({f.variable("sqlserver", server, new Txttextbox(sqlserver.type().width),
                                  {.label = sqlserver.caption(), .width = 30})})
                ->row({f.variable("sqluser", server_login, new Txttextbox(sqluser.type().width),
                                  {.label = sqluser.caption()})})
                ->row(
                    {f.variable("sqlpass", server_password, new Txttextbox(30, InputRule::Password),
                                {.label = sqlpass.caption()})}));
    // Keeps the three server fields in step with the check box: they can be filled in while it is
    // ticked.
    f.on_refresh = [&] {
        for (const char* id : {"sqlserver", "sqluser", "sqlpass"})
            f.set_enabled(id, on_server_);
    };
    // Done once before the form is shown, so that the server fields start disabled, like the box
    // that starts unticked.
    f.refresh();
    form.add_save("Uložiť", [&] {
        // An existing company gets three columns: its name, its logins and its place. The folder
        // is passed beside them to say which company is meant.
        if (!is_new) {
            change_company(
                context.oapp, folder,
                {{firma, name.trimmed()}, {uzivatelia, logins.trimmed()}, {poradie, place}});
            return true;
        }
        Record values{
            {adresar, folder.trimmed()}, {firma, name.trimmed()}, {uzivatelia, logins.trimmed()}};
        // What was typed about the server is dropped when the box is not ticked at saving: the
        // record then has three columns instead of seven.
        if (on_server_)
            values.merge({{nsql, on_server},
                          {sqlserver, server.trimmed()},
                          {sqluser, server_login.trimmed()},
                          {sqlpass, server_password}});
        // The answer of add_company() is passed on as the handler's own, whereas a change answers
        // true as soon as change_company() has returned.
        return add_company(context.oapp, values);
    });
    form.add_cancel("Zrušiť");
    return form.run();
}

// No is the preset answer, and whatever is not Yes counts as a refusal.
bool confirmed(const Context& context, const QString& question, const QString& title) {
    return rvmessagebox(context, {question, title, Icon::Question, Buttons::YesNo, Answer::No}) ==
           Answer::Yes;
}

}  // namespace

void edit_users(const Context& context) {
    // Stands before the window is made, so that the register is not even read for a user without
    // the rights.
    require_administrator(context);
    RegisterWindow window(context, "Používatelia", user_table(),
                          "username,meno,cuserinic,spravca,e_mail,telefon");
    window.setObjectName("uzivatelia");
    // The handlers hold references to this function's parameter, which works because the window is
    // a local and does not outlive the call.
    window.read_rows = [&] { return users(context.oapp); };
    window.add_editing("&Nový", [&](const Cursor* row) { return edit_user(context, row); });
    // The name is copied out of the row before the question is asked. Whichever answer is given,
    // the list is read again afterwards.
    window.add_row_button("&Vymazať", "delete", [&](Cursor& row) {
        const QString login = row.get(uzivatel::username).trimmed();
        if (confirmed(context, QString("Vymazať používateľa %1?").arg(login), "Používatelia"))
            remove_user(context.oapp, login);
    });
    window.add_cancel("Zavrieť");
    // Comes after read_rows has been set, since it calls it; without this first filling the window
    // would open with an empty grid.
    window.fill();
    window.run();
}

void edit_companies(const Context& context) {
    require_administrator(context);
    RegisterWindow window(context, "Firmy", company_table(),
                          "adresar,firma,poradie,uzivatelia,na_serveri,sqlserver");
    window.setObjectName("firmy");
    window.read_rows = [&] { return companies(context.oapp); };
    window.add_editing("&Nová", [&](const Cursor* row) { return edit_company(context, row); });
    // The folder is what unregister_company() goes by, so the name shown in the question and the
    // company taken off the list come from the same value.
    window.add_row_button("&Odstrániť zo zoznamu", "delete", [&](Cursor& row) {
        const QString folder = row.get(firmy::adresar).trimmed();
        if (confirmed(
                context,
                QString("Odstrániť firmu %1 zo zoznamu? Jej adresár a údaje zostanú.").arg(folder),
                "Firmy"))
            unregister_company(context.oapp, folder);
    });
    window.add_cancel("Zavrieť");
    // As with the users, the first reading must wait until read_rows is set.
    window.fill();
    window.run();
}

}  // namespace ravik
