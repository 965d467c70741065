/*
 * Takes the user from program start to a signed-in session with a chosen company, and later lets
 * the company be switched. An empty installation first gets its company and administrator; the
 * login then checks the password and opens the company. The dialogs bind their fields to strings,
 * which the step behind the OK button reads; a step that answers false leaves the dialog open for
 * another try. In a new folder first_start has to come before run_login, which gives up when no
 * company is registered.
 */
#include "suite/login_form.h"

#include "frame/messages.h"
#include "frame/rwpropini.h"
#include "frame/startapp.h"
#include "hlavna/frm_dialog.h"
#include "hlavna/look.h"
#include "hlavna/window_dialogs.h"
#include "install/administration.h"
#include "install/settings_editing.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "schema/customer_columns.h"
#include "schema/environment.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace ravik {
namespace {

using namespace uzivatel;

// Each choice pairs the text shown with the value stored: a company Alfa in folder ALFA shows as
// "Alfa  (ALFA)" and puts ALFA into the bound string. company_of turns that folder back into its
// record.
Choices company_choices(const Records& companies) {
    Choices choices;
    for (const Record& company : companies)
        choices.push_back({company.get(firmy::firma).trimmed() + "  (" +
                               company.get(firmy::adresar).trimmed() + ')',
                           company.get(firmy::adresar).trimmed()});
    return choices;
}

// The answer points into `companies`, so it holds only as long as that list lives unchanged. It is
// null when no folder matches.
const Record* company_of(const Records& companies, const QString& folder) {
    const auto found = std::ranges::find_if(companies, [&](const Record& company) {
        return same_name(company.get(firmy::adresar).trimmed(), folder);
    });
    return found == companies.end() ? nullptr : &*found;
}

QLabel* heading(const QString& text) {
    QLabel* label = make_label(translated(text));
    label->setWordWrap(true);
    label->setObjectName("heading");
    return label;
}

/// Gives the row labels of the cards one width, so that the fields of all start in one column.
void line_up_labels(const std::vector<QWidget*>& cards) {
    QList<QLabel*> labels;
    for (const QWidget* card : cards)
        labels += card->findChildren<QLabel*>("caption");
    int widest = 0;
    for (QLabel* label : labels) {
        // The style has to be applied before measuring, or the size hint could come from another
        // font than the one shown.
        label->ensurePolished();
        widest = std::max(widest, label->sizeHint().width());
    }
    // A second pass, because the widest label is known only after all are measured.
    for (QLabel* label : labels)
        label->setMinimumWidth(widest);
}

/// The first company and its administrator, in a folder that has neither yet.
class FirstStart : public Frm_dialog {
public:
    // A group of fields is built only for what is missing, so the form may show the company, the
    // administrator or both.
    FirstStart(Startapp& oapp, bool needs_company, bool needs_user)
        : Frm_dialog(oapp.dialogs, oapp.clock, "Prvé spustenie"), oapp_(oapp),
          needs_company_(needs_company), needs_user_(needs_user) {
        setObjectName("first_start");
        Binder& f = fields();
        add(heading(translated("V adresári programu %1 ešte nie je žiadna firma alebo používateľ. "
                               "Založte ich; správca potom zakladá ďalších používateľov v ponuke "
                               "Správa.")
                        .arg(QDir::toNativeSeparators(oapp.program_folder()))));
        // Collects the groups that were really added, so that their labels can be aligned across
        // both.
        std::vector<QWidget*> cards;
        if (needs_company_)
            add(cards.emplace_back(
                (new Group("Prvá firma"))
                    ->row({f.variable(
                        "adresar", folder_,
                        new Txttextbox(firmy::adresar.type().width, InputRule::Capitals),
                        {.label = "Adresár",
                         .tooltip = "Názov adresára firmy v adresári programu"})})
                    ->row({f.variable(
                        "firma", name_, new Txttextbox(customer::firma.type().width),
                        {.label = "Názov firmy",
                         .tooltip = QString("Celý názov je v hlavičke listov; zoznam firiem pri "
                                            "prihlásení ukazuje prvých %1 znakov.")
                                        .arg(firmy::firma.type().width)})})));
        if (needs_user_)
            add(cards.emplace_back(
                (new Group("Správca"))
                    ->row({f.variable("username", login_, new Txttextbox(username.type().width),
                                      {.label = "Prihlasovacie meno"})})
                    ->row({f.variable("meno", full_name_, new Txttextbox(meno.type().width),
                                      {.label = "Meno"})})
                    ->row({f.variable(
                        "cuserinic", initials_,
                        new Txttextbox(cuserinic.type().width, InputRule::Capitals),
                        {.label = "Iniciály", .tooltip = "Dve písmená: značka technika"})})
                    ->row({f.variable("heslo", password_, new Txttextbox(0, InputRule::Password),
                                      {.label = "Heslo"})})
                    ->row({f.variable("heslo2", again_, new Txttextbox(0, InputRule::Password),
                                      {.label = "Heslo znova"})})));
        line_up_labels(cards);
        add_ok("Založiť", [this] { return install(); });
        add_cancel("Zrušiť");
    }

    QString login() const { return login_.trimmed(); }

private:
    // Checks the entries, then creates what is missing. False keeps the form open with the entries
    // as typed.
    bool install() {
        // In the order of the form, so that the first field named is the first one left empty.
        const struct {
            const char* id;
            bool is_missing;
            const char* message;
        } required[] = {
            {"adresar", needs_company_ && is_blank(folder_), "Zadajte adresár firmy."},
            {"firma", needs_company_ && is_blank(name_), "Zadajte názov firmy."},
            {"username", needs_user_ && is_blank(login_), "Zadajte prihlasovacie meno správcu."},
            {"cuserinic", needs_user_ && is_blank(initials_), "Zadajte iniciály správcu."},
            {"heslo", needs_user_ && password_ != again_, "Heslá sa nezhodujú."},
        };
        // Only the first failing entry is reported. Each condition includes its needs flag, so a
        // group that is not shown can neither block the form nor be asked for the focus.
        for (const auto& [id, is_missing, message] : required) {
            if (is_missing) {
                rvmessagebox(oapp_, {message, "Prvé spustenie", Icon::Stop});
                fields().focus(id);
                return false;
            }
        }
        // Comes after the checks, so a form refused for its entries has not touched the
        // installation yet. A further try after a later failure passes here again.
        initialise_installation(oapp_);
        if (needs_company_) {
            // The register lists the company by as much of its name as it holds; its sheets bear
            // the whole name.
            const QString name = name_.trimmed();
            const QString folder = path_inside(oapp_.program_folder(), folder_.trimmed());
            // Has to be asked before add_company, because the answer must describe the folder as
            // it was before the company was added.
            const bool is_new_folder = !folder_exists(folder);  // One there keeps its settings.
            if (!add_company(oapp_,
                             {{firmy::adresar, folder_.trimmed()},
                              {firmy::firma, name.left(firmy::firma.type().width).trimmed()}}))
                return false;
            // With a register width of 30, a name of 45 characters is listed by its first 30,
            // while the settings of the new folder get all 45.
            if (is_new_folder)
                change_settings(oapp_, settings_file("firmaini"), {{f_nazov.name, name}}, folder);
            // Clearing the flag also switches off the two company checks above.
            needs_company_ = false;  // A second try after a failed user only adds the user.
        }
        if (needs_user_)
            add_user(oapp_,
                     {{username, login()},
                      {meno, full_name_.trimmed()},
                      {cuserinic, initials_.trimmed()},
                      {heslo, password_}},
                     true);
        return true;
    }

    Startapp& oapp_;
    bool needs_company_;
    bool needs_user_;
    QString folder_, name_, login_, full_name_, initials_, password_, again_;
};

/// `e_login`.
class LoginForm : public Frm_dialog {
public:
    // The list is moved into the member, so the body must read companies_; the parameter no longer
    // holds the rows.
    LoginForm(Startapp& oapp, Records companies)
        : Frm_dialog(oapp.dialogs, oapp.clock, "Prihlásenie"), oapp_(oapp),
          companies_(std::move(companies)) {
        setObjectName("e_login");
        // Set before the combo box is bound, so that the form starts with the first company
        // chosen. With an empty list the folder stays empty and sign refuses it.
        if (!companies_.empty())
            folder_ = companies_.front().get(firmy::adresar).trimmed();
        Binder& f = fields();
        add((new Group)
                ->row({f.variable("username", login_, new Txttextbox(username.type().width),
                                  {.label = "Prihlasovacie meno"})})
                ->row({f.variable("heslo", password_, new Txttextbox(0, InputRule::Password),
                                  {.label = "Heslo"})})
                ->row({f.variable("firma", folder_, new Cbocombobox(company_choices(companies_)),
                                  {.label = "Firma", .width = 30})}));
        add_ok("Prihlásiť", [this] { return sign(); });
        add_cancel("Zrušiť");
        // The name that last logged in on this computer is offered, and then the password is
        // what is left to type.
        Settings remembered;
        // Entered with an empty text first, so that find has an entry to answer even when nothing
        // was stored. The empty text then sends the focus to the name instead of the password.
        remembered.set(last_login_property, QString());
        O_rwpropini(oapp_.context())
            .nacitprop(remembered_section(), remembered, last_login_property);
        login_ = remembered.find(last_login_property)->text().trimmed();
        // The fields were bound while login_ was still empty; this brings the remembered name into
        // its field.
        fields().refresh();
        fields().focus(login_.isEmpty() ? "username" : "heslo");
    }

private:
    static constexpr auto last_login_property = "clastlogin";
    // The machine name is part of the section, so each computer remembers its own last user.
    QString remembered_section() const { return "e_login " + oapp_.cwinmachinename; }

    /// Enter in an empty name does nothing: there is nothing to refuse yet.
    void keyPressEvent(QKeyEvent* event) override {
        // Qt reports the main Enter key and the one on the number pad as different keys.
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // The focus is compared with the widget of the name field, so Enter in an empty password
        // field still reaches the dialog.
        const Control* name = fields().find("username");
        const auto* typed = qobject_cast<QLineEdit*>(focusWidget());
        if (enter && name && typed && name->widget == typed && typed->text().trimmed().isEmpty())
            return;  // The typist has not begun; Enter must neither log in nor end the program.
        Frm_dialog::keyPressEvent(event);
    }

    // Two steps joined by &&: the company is looked at only once the password has passed. The
    // first step fills `user`, which the second needs, so their order cannot be swapped.
    bool sign() {
        Registers registers(oapp_);
        Record user;
        // May be null; that is reported in the second step, so a wrong password is named before a
        // missing company.
        const Record* company = company_of(companies_, folder_);
        return refused_at("heslo",
                          [&] {
                              // The name is trimmed but the password is passed exactly as typed,
                              // since spaces may belong to it.
                              user = check_login(registers, login_.trimmed(), password_,
                                                 service_application);
                          }) &&
               refused_at("firma", [&] {
                   if (!company)
                       throw LoginRefused("Vyberte firmu.");
                   choose_company(oapp_, *company, user);
                   sign_in(oapp_, user, service_application);
                   // Last on purpose: a refusal thrown by either call above skips it, so only a
                   // name that did sign in is remembered.
                   remember_login();
               });
    }

    void remember_login() const {
        Settings remembered;
        remembered.set(last_login_property, login_.trimmed());
        O_rwpropini(oapp_.context())
            .zapisprop(remembered_section(), remembered, last_login_property);
    }

    /// False after telling the user why `step` refused; the field of `id` gets the focus.
    bool refused_at(const QString& id, const std::function<void()>& step) {
        // Only LoginRefused becomes a message here; any other exception passes on to the caller.
        // The text is selected only where the field is a line edit, so a refusal at the company
        // combo box just moves the focus.
        try {
            step();
            return true;
        } catch (const LoginRefused& refused) {
            rvmessagebox(oapp_, {refused.text(), "Prihlásenie", Icon::Stop});
            fields().focus(id);
            // What was wrong is typed over at once.
            if (auto* typed = qobject_cast<QLineEdit*>(fields().find(id)->widget.data()))
                typed->selectAll();
            return false;
        }
    }

    Startapp& oapp_;
    // Owned by the form, because sign keeps a pointer into this list while it runs.
    Records companies_;
    QString login_, password_, folder_;
};

}  // namespace

// True when the installation already has a company and a user, or once the form has created what
// was missing; false when the registers cannot be read or the user cancels.
bool first_start(Startapp& oapp) {
    Registers registers(oapp);
    bool needs_company = false;
    bool needs_user = false;
    const bool read = attempt(oapp.dialogs, [&] {
        needs_company = registers.nacitajzoznam().empty();
        needs_user = registers.nacitajuser().empty();
    });
    // Has to be tested before the flags: after a failed read both may still be false, which would
    // pass for a complete installation.
    if (!read)
        return false;
    if (!needs_company && !needs_user)
        return true;
    FirstStart form(oapp, needs_company, needs_user);
    return form.run();
}

bool run_login(Startapp& oapp) {
    Records companies;
    if (!attempt(oapp.dialogs, [&] { companies = Registers(oapp).nacitajzoznam(); }))
        return false;
    if (companies.empty()) {
        rvmessagebox(oapp, {"V adresári programu nie je žiadna firma.", "Prihlásenie", Icon::Stop});
        return false;
    }
    // The list is handed over here and must not be read afterwards.
    LoginForm form(oapp, std::move(companies));
    return form.run();
}

// Answers true only when another company was really opened. Cancelling or confirming the current
// one gives false, and a signed-in user who has gone from the register raises LoginRefused, which
// the caller has to handle.
bool choose_other_company(Startapp& oapp, QWidget* parent) {
    Registers registers(oapp);
    // `user` below points into this list, so it has to stay alive until the record is copied.
    Records users = registers.nacitajuser();
    const Record* user = find_user(users, oapp.cusername);
    if (!user)
        throw LoginRefused(QString("Používateľ %1 už nie je v zozname.").arg(oapp.cusername));
    const Records companies = companies_of(registers, *user);
    // Starts as the current company, so the combo box opens on it and an unchanged choice can be
    // recognised after the form closes.
    QString folder = oapp.caktfirma;
    Frm_dialog form(oapp.dialogs, oapp.clock, "Zmena firmy", parent);
    form.add((new Group)->row(
        {form.fields().variable("firma", folder, new Cbocombobox(company_choices(companies)),
                                {.label = "Firma", .width = 30})}));
    // No step is attached: the button only confirms, and the switch itself happens after run
    // returns.
    form.add_ok("Otvoriť");
    form.add_cancel("Zrušiť");
    if (!form.run() || same_name(folder, oapp.caktfirma))
        return false;
    const Record* company = company_of(companies, folder);
    if (!company)
        return false;
    const Record signed_in = *user;
    choose_company(oapp, *company, signed_in);
    // Follows choose_company, so that it works with the company just chosen.
    oapp.setfirma();
    return true;
}

}  // namespace ravik
