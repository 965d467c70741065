#pragma once

// The two registers of the program folder that every program reads: companies and users. A write
// replaces the whole file, so of two writers the later one wins.

#include "platform/os/secrets.h"
#include "platform/store/record.h"

namespace ravik {

class Startapp;

/// A company: one row of `firmy.mem`.
namespace firmy {
using namespace types;
/// Its folder under the program folder; also its identity and the name of its server database.
inline constexpr Column<QString> adresar{"adresar", text(20), "Adresár"};
inline constexpr Column<QString> druh{"druh", text(1), "Druh"};  ///< Its kind letter.
/// The logins that may open it, divided by commas; empty for everybody.
inline constexpr Column<QString> uzivatelia{"uzivatelia", text(150), "Používatelia"};
inline constexpr Column<QString> firma{"firma", text(20), "Názov"};     ///< Its name as shown.
inline constexpr Column<int> poradie{"poradie", number(3), "Poradie"};  ///< Its place in lists.
inline constexpr Column<int> nsql{"nsql", number(1)};  ///< Above 1: its data are on a server.
inline constexpr Column<QString> sqlserver{"sqlserver", text(100), "Server"};  ///< Host and port.
inline constexpr Column<QString> sqluser{"sqluser", text(30), "Prihlásenie na server"};
/// The password of `sqluser`: usable here, sealed in the file.
inline constexpr Column<QString> sqlpass{"sqlpass", text(30), "Heslo na server"};
/// Sign in as the system account instead.
inline constexpr Column<bool> sqlprip{"sqlprip", logical, "Systémový účet"};

inline constexpr int on_server = 2;  ///< What `nsql` is given for a company on a server.
inline bool is_on_server(const Row& company) {
    return company.get(nsql) >= on_server;
}
/// These and the flags that are only carried along, in the order of the file.
const Fields& fields();
}  // namespace firmy

/// A user: one row of `uzivatel.mem`, with the images of the table `uzivimg`.
namespace uzivatel {
using namespace types;
inline constexpr Column<QString> meno{"meno", text(30), "Meno"};  ///< Full name.
/// Login name; also the name of the profile folder.
inline constexpr Column<QString> username{"username", text(14), "Prihlasovacie meno"};
/// The password as it is stored, or a new one as it was typed.
inline constexpr Column<QString> heslo{"heslo", text(password_hash_width), "Heslo"};
/// Letters of the applications that the user may run.
inline constexpr Column<QString> pristup{"pristup", text(50), "Aplikácie"};
/// Initials: the technician's id, and the key of the images.
inline constexpr Column<QString> cuserinic{"cuserinic", text(2), "Iniciály"};
/// Rights within the applications; see `access_level`.
inline constexpr Column<QString> cpristapl{"cpristapl", text(254), "Práva"};
inline constexpr Column<bool> termsrv{"termsrv", logical,
                                      "Terminálový server"};        ///< Works remotely.
inline constexpr Column<QString> jazyk{"jazyk", text(2), "Jazyk"};  ///< Interface language.
inline constexpr Column<QString> telefon{"telefon", text(20), "Telefón"};
inline constexpr Column<QString> e_mail{"e_mail", text(100), "E-mail"};
inline constexpr Column<QByteArray> img_sign{"img_sign", blob, "Podpis"};      ///< Signature.
inline constexpr Column<QByteArray> img_pict{"img_pict", blob, "Fotografia"};  ///< Photo.
/// The initials, as the list of one application's users calls them.
inline constexpr Column<QString> id_technik{"id_technik", text(2), "Technik"};

/// The ten columns of the file, in its order.
const Fields& fields();
}  // namespace uzivatel

/// The user of that login name, in any letter case; null when there is none.
Record* find_user(Records& users, const QString& login);

/// Rows that are read have every column; rows that are written may leave columns out. Failures are
/// thrown.
class Registers {
public:
    explicit Registers(Startapp& oapp) : oapp_(oapp) {}

    /// Passwords are enciphered with the installation's pass phrase instead of being hashed, and
    /// are read back as they were typed.
    bool lencrypt = false;

    /// Reads the companies; none when there is no register.
    Records nacitajzoznam() const;
    /// Writes the companies, but for those without a folder. Throws `BadValue`, and writes nothing,
    /// for a folder that is not a plain name.
    void zapiszoznam(const Records& companies) const;
    /// Writes a register of this one local company.
    void zapiszoznam(const QString& folder, const QString& users, const QString& kind,
                     const QString& name) const;
    /// By its folder, in any letter case.
    std::optional<Record> find_company(const QString& folder) const;

    /// Reads all users, with their images.
    Records nacitajuser();
    /// Reads the users who may run an application, with `id_technik` and without images.
    Records nacitajuser(const QString& application) const;
    /// Writes the users, but for those without a login name, with their XML list, images and
    /// profile folders. An empty list writes nothing. Throws `BadValue`, and writes nothing, for a
    /// login name that is not a plain name.
    void zapisuser(Records users) const;
    /// Writes a register of this one user, who has no password.
    void zapisuser(const QString& login, const QString& name, const QString& applications) const;
    /// Whether `typed` is the password of a user who was read here. Outer blanks do not count.
    bool is_password(const Row& user, const QString& typed) const;
    /// Writes `uzivatel.xml`, the list of users for other programs.
    void zapuserxml(const Records& users) const;

private:
    Records read_users() const;
    QString stored_password(const QString& password) const;
    void make_profiles(const Records& users) const;
    void read_images(Records& users);
    void write_images(const Records& users) const;

    Startapp& oapp_;
    bool images_unread_ = false;  ///< Their table was there at the last read, but did not open.
};

}  // namespace ravik
