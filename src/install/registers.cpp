#include "install/registers.h"

#include "frame/error_handling.h"
#include "frame/startapp.h"
#include "frame/text_cipher.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "platform/os/saved_variables.h"

namespace ravik {
namespace {

using namespace uzivatel;

constexpr auto images_table = "uzivimg";

/// A register: the file `name`.mem, which holds the array `name` with these columns by position.
struct RegisterFile {
    QString name;
    const Fields& columns;

    QString path(const Startapp& oapp) const {
        return resolve_path(oapp.program_folder(), name + ".mem");
    }

    Records read(const Startapp& oapp) const {
        Records rows;
        for (const Values& values : read_variables_if_any(path(oapp)).arrays.value(name)) {
            Record& row = rows.emplace_back();
            for (std::size_t place = 0; const Field& field : columns) {
                row.set(
                    {field.name, place < values.size() ? values[place] : field.type.empty_value()});
                ++place;
            }
        }
        return rows;
    }

    void write(const Startapp& oapp, const Records& rows) const {
        SavedVariables file;
        for (const Record& row : rows) {
            Values& values = file.arrays[name].emplace_back();
            for (const Field& field : columns)
                values.push_back(row.value(field.name));
        }
        write_variables(path(oapp), file);
    }

    /// `row` with every column, each as the register holds it.
    Record fitted(Record row) const {
        for (const Field& field : columns)
            row.set({field.name, field.fit(row.has(field.name) ? row.value(field.name) : Value())});
        return row;
    }
};

RegisterFile company_register() {
    return {"firmy", firmy::fields()};
}

RegisterFile user_register() {
    return {"uzivatel", uzivatel::fields()};
}

void require_folder_name(const QString& name) {
    if (!is_safe_name(name.trimmed()))
        throw BadValue(QString("„%1“ nemôže byť názov adresára.").arg(name));
}

void give_initials(Record& user) {
    if (user.empty(cuserinic))
        user.set(cuserinic, rtrim(user.get(username).trimmed().left(2)));
}

bool has_images(const Record& user) {
    return !user.get_or(img_sign, {}).isEmpty() || !user.get_or(img_pict, {}).isEmpty();
}

}  // namespace

const Fields& firmy::fields() {
    const auto flag = [](const char* name) { return Field{name, logical}; };
    static const Fields all{adresar,
                            druh,
                            flag("stredisko"),
                            flag("zakazka"),
                            flag("dph"),
                            flag("sp_dan"),
                            flag("upg"),
                            flag("mzdy"),
                            flag("mvz"),
                            flag("sklad"),
                            flag("obj"),
                            uzivatelia,
                            firma,
                            poradie,
                            flag("autindex"),
                            nsql,
                            sqlserver,
                            sqluser,
                            sqlpass,
                            sqlprip,
                            Field{"sqltyp", number(1)},
                            flag("alk"),
                            flag("leuro")};
    return all;
}

const Fields& uzivatel::fields() {
    static const Fields all{meno,      username, heslo, pristup, cuserinic,
                            cpristapl, termsrv,  jazyk, telefon, e_mail};
    return all;
}

Record* find_user(Records& users, const QString& login) {
    const auto found = std::ranges::find_if(
        users, [&](const Record& user) { return same_name(user.get(username), login); });
    return found == users.end() ? nullptr : &*found;
}

Records Registers::nacitajzoznam() const {
    Records companies = company_register().read(oapp_);
    for (Record& company : companies) {
        // One that cannot be read stays sealed: the other companies are usable, and it is not lost.
        quietly(oapp_,
                [&] { company.set(firmy::sqlpass, oapp_.unseal(company.get(firmy::sqlpass))); });
    }
    return companies;
}

void Registers::zapiszoznam(const Records& companies) const {
    Records rows;
    for (const Record& company : companies) {
        Record row = company_register().fitted(company);
        if (row.empty(firmy::adresar))
            continue;
        require_folder_name(row.get(firmy::adresar));
        const QString password = rtrim(company.get_or(firmy::sqlpass, {}));
        row.set(firmy::sqlpass,
                password.isEmpty() || is_sealed(password) ? password : oapp_.seal(password));
        rows.push_back(std::move(row));
    }
    company_register().write(oapp_, rows);
}

void Registers::zapiszoznam(const QString& folder, const QString& users, const QString& kind,
                            const QString& name) const {
    zapiszoznam({Record{{firmy::adresar, folder},
                        {firmy::uzivatelia, users},
                        {firmy::druh, kind},
                        {firmy::firma, name}}});
}

std::optional<Record> Registers::find_company(const QString& folder) const {
    for (const Record& company : nacitajzoznam()) {
        if (same_name(company.get(firmy::adresar), folder))
            return company;
    }
    return std::nullopt;
}

Records Registers::read_users() const {
    Records users = user_register().read(oapp_);
    for (Record& user : users) {
        give_initials(user);
        if (lencrypt && !is_password_hash(user.get(heslo)))
            user.set(heslo, q_decrypt(user.get(heslo), oapp_.settings[e_sifra]));
    }
    return users;
}

Records Registers::nacitajuser() {
    Records users = read_users();
    for (Record& user : users)
        user.merge({{img_sign, {}}, {img_pict, {}}});
    images_unread_ = !quietly(oapp_, [&] { read_images(users); });
    return users;
}

void Registers::read_images(Records& users) {
    if (!Database::exists_in(oapp_.program_folder()) ||
        !oapp_.program_database().has_table(images_table))
        return;
    for (const Cursor& images : Cursor(oapp_.program_database(), images_table)) {
        const auto owner = std::ranges::find(
            users, images.get(cuserinic), [](const Record& user) { return user.get(cuserinic); });
        if (owner != users.end())
            owner->merge({{img_sign, images.get(img_sign)}, {img_pict, images.get(img_pict)}});
    }
}

Records Registers::nacitajuser(const QString& application) const {
    Records users = read_users();
    for (Record& user : users) {
        user.set(id_technik, user.get(cuserinic));
        // "N" is the application that joins the stock and the books.
        if (application == "S" || application == "U")
            user.set(pristup, user.get(pristup).replace("N", application));
    }
    std::erase_if(users,
                  [&](const Record& user) { return !user.get(pristup).contains(application); });
    return users;
}

void Registers::zapisuser(Records users) const {
    if (users.empty())
        return;
    std::erase_if(users, [](const Record& user) { return is_blank(user.get_or(username, {})); });
    for (Record& user : users) {
        const QString password = alltrim(user.get_or(heslo, {}));
        user = user_register().fitted(user);
        require_folder_name(user.get(username));
        give_initials(user);
        user.set(heslo, stored_password(password));
    }
    user_register().write(oapp_, users);
    zapuserxml(users);
    try {
        write_images(users);
    } catch (const InUse& error) {
        log_error(oapp_, error.text());  // The images stay as they were, and the register stands.
    }
}

void Registers::zapisuser(const QString& login, const QString& name,
                          const QString& applications) const {
    zapisuser({Record{{username, login}, {meno, name}, {pristup, applications}}});
}

QString Registers::stored_password(const QString& password) const {
    const QString pass_phrase = oapp_.settings[e_sifra];
    if (password.isEmpty() || is_password_hash(password) || decipher(password, pass_phrase))
        return password;
    return lencrypt ? q_encrypt(password, pass_phrase) : hash_password(password);
}

bool Registers::is_password(const Row& user, const QString& typed) const {
    const QString stored = user.get(heslo);
    if (is_password_hash(stored))
        return verify_password(stored, alltrim(typed));
    const bool is_plain = lencrypt || stored.isEmpty();
    return (is_plain ? stored : decipher(stored, oapp_.settings[e_sifra])) == alltrim(typed);
}

void Registers::write_images(const Records& users) const {
    Database& database = oapp_.program_database();
    if (!database.has_table(images_table))
        database.create_table({images_table, {cuserinic, img_sign, img_pict}});
    const Cursor in_use(database, images_table);  // Respects whoever has the table for themselves.

    Transaction writing(database);
    for (const Record& user : users) {
        if (!images_unread_)
            database.erase(images_table, cuserinic == user.get(cuserinic));
    }
    for (const Record& user : users) {
        if (!has_images(user))
            continue;
        database.erase(images_table, cuserinic == user.get(cuserinic));
        database.insert(images_table, {{cuserinic, user.get(cuserinic)},
                                       {img_sign, user.get_or(img_sign, {})},
                                       {img_pict, user.get_or(img_pict, {})}});
    }
    writing.commit();
}

void Registers::make_profiles(const Records& users) const {
    for (const Record& user : users) {
        quietly(oapp_, [&] {
            make_folder(
                path_inside(oapp_.program_folder(), "PROFILY/" + user.get(username).trimmed()));
        });
    }
}

void Registers::zapuserxml(const Records& users) const {
    make_profiles(users);
    QStringList lines{R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)", "<users>"};
    for (const Record& row : users) {
        const Record user = user_register().fitted(row);
        const std::pair<QString, QString> children[] = {
            {"name", user.get(meno).trimmed()},
            {"username", user.get(username).trimmed()},
            {"initname", user.get(cuserinic).trimmed()},
            {"access", user.get(pristup).trimmed()},
            {"accessapl", user.get(cpristapl).trimmed()},
            {"termserv", user.get(termsrv) ? "0" : "1"},  // Its readers take 0 for true.
            {"language", pad_right(user.get(jazyk), 2)},
            {"e_mail", user.get(e_mail).trimmed()},
            {"phone", user.get(telefon).trimmed()},
        };
        lines << "\t<user>";
        for (const auto& [tag, text] : children)
            lines << QString("\t\t<%1>%2</%1>").arg(tag, text.toHtmlEscaped());
        lines << "\t</user>";
    }
    lines << "</users>"
          << "";
    write_file(resolve_path(oapp_.program_folder(), "uzivatel.xml"), lines.join("\r\n").toUtf8());
}

}  // namespace ravik
