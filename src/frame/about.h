#pragma once

#include "frame/context.h"

#include <QDate>
#include <functional>

namespace ravik {

/// What the about box shows.
struct About {
    QString cprogram = "RAVIK";            ///< The program's name, on top.
    QString ccastprogramu;                 ///< The running module's name.
    QString cverzia = "vývoj";             ///< The version.
    QString cdatumkomp = "nekompilované";  ///< The date it was compiled.
    QString icon;                          ///< A file, where the module names one.
    QString picture;                       ///< A file; empty: none.
    QString environment;  ///< "Prostredie :  " and the run-time environment with its version.
    QString web_address;  ///< The maker's site.
};

/// The about box of the running module. `arguments` are the module's name, its version, its
/// compile date and the program's name, each used when it is a text.
About about_box(const Context& context, const Values& arguments);

/// One installed or published program file of the suite: a row of `APPL`.
struct VersionRow {
    QString appl;         ///< What the file is.
    bool prevod = false;  ///< "Transfer": the caller's mark; false here.
    QString ozn;          ///< The module's letter.
    QString verzia;       ///< The caller's version; empty here.
    QString wverzia;      ///< The published version.
    QString subor;        ///< The file's name.
    bool pouzit = false;  ///< "Use": the caller's mark; false here.
    QString iverzia;      ///< The installed version.
    qint64 isize = 0;     ///< The installed file's size in bytes.
    qint64 wsize = 0;     ///< The published size.
    QDate wdatum;         ///< The published date.
    bool ukaz = false;    ///< A module or an unattended program, not a supporting package.
};

/// A line of the published list: a row of `_wwwverzie`.
struct PublishedPackage {
    QString subor;     ///< The installed file that it stands for.
    QString cverzia;   ///< The version; empty for data and supporting files.
    QDate wdatum;      ///< The date it was published.
    qint64 wsize = 0;  ///< Its size in bytes.
    QString cabsubor;  ///< The package as published.
};

/// The version list `overzie`: the suite's program files with their installed and published
/// versions.
class Overzie {
public:
    /// Fetches the published list into the file of that path; false when it could not.
    using Download = std::function<bool(const QString& local)>;

    Overzie(const Context& context, Download download);

    QString cadresar;              ///< The folder of the installed files.
    bool lftp = true;              ///< Also fetch the published list.
    std::vector<VersionRow> appl;  ///< The program files, with their versions.
    std::optional<std::vector<PublishedPackage>> wwwverzie;  ///< Kept from an earlier run too.

    /// "Find the versions": lists the program files anew, with what is installed and published.
    void zistiverzie();
    /// "Find the version" of one installed file: its size, since it carries no version resource.
    void zistiverziu(VersionRow& row) const;
    /// Fetches and reads the published list; false, and the earlier list stays, when it could not.
    bool ftpverzie();

private:
    Context context_;
    Download download_;
};

/// The lines of a published list, as `ftpverzie` reads them.
std::vector<PublishedPackage> parse_published_list(const QString& text);

}  // namespace ravik
