#pragma once

#include "frame/context.h"

#include <QDate>
#include <functional>

namespace ravik {

/// What the about box shows.
struct About {
    QString cprogram = "RAVIK pre Windows";  ///< The program's name, on top.
    QString ccastprogramu;                   ///< The running module's name.
    QString cverzia = "vývoj";
    QString cdatumkomp = "nekompilované";
    QString icon;         ///< A file, where the module names one.
    QString picture;      ///< A file; empty: none.
    QString environment;  ///< "Prostredie :  " and the run-time environment with its version.
    QString web_address;  ///< The maker's site.
};

/// The about box of the running module. `arguments` are the module's name, its version, its
/// compile date and the program's name, each used when it is a text.
About about_box(const Context& context, const Values& arguments);

/// One installed or published program file of the suite: a row of `APPL`.
struct VersionRow {
    QString appl;  ///< What the file is.
    bool prevod = false;
    QString ozn;  ///< The module's letter.
    QString verzia;
    QString wverzia;  ///< Published.
    QString subor;    ///< The file's name.
    bool pouzit = false;
    QString iverzia;  ///< Installed.
    qint64 isize = 0;
    qint64 wsize = 0;
    QDate wdatum;
    bool ukaz = false;  ///< A module or an unattended program, not a supporting package.
};

/// A line of the published list: a row of `_wwwverzie`.
struct PublishedPackage {
    QString subor;  ///< The installed file that it stands for.
    QString cverzia;
    QDate wdatum;
    qint64 wsize = 0;
    QString cabsubor;  ///< The package as published.
};

/// The version list `overzie`: the suite's program files with their installed and published
/// versions.
class Overzie {
public:
    /// Fetches the published list into the file of that path; false when it could not.
    using Download = std::function<bool(const QString& local)>;

    Overzie(const Context& context, Download download);

    QString cadresar;  ///< The folder of the installed files.
    bool lftp = true;  ///< Also fetch the published list.
    std::vector<VersionRow> appl;
    std::optional<std::vector<PublishedPackage>> wwwverzie;  ///< Kept from an earlier run too.

    void zistiverzie();
    void zistiverziu(VersionRow& row) const;
    bool ftpverzie();

private:
    Context context_;
    Download download_;
};

/// The lines of a published list, as `ftpverzie` reads them.
std::vector<PublishedPackage> parse_published_list(const QString& text);

}  // namespace ravik
