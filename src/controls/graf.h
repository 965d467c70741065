#pragma once

#include "frame/context.h"
#include "frame/form_registry.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace ravik {

class Cursor;

/// One source of a chart: field names and rows; the first field gives the category labels and
/// every further field one series.
struct GrafSource {
    QStringList fields;
    QList<QVariantList> rows;
};

/// The source as a chart reads it, from the cursor's top.
GrafSource graf_source(Cursor& rows);

/// The chart's formatting, which a user's saved chart keeps when its data are renewed.
struct GrafFormat {
    int charttype = 54;
    int type = -4100;
    int elevation = 15;
    int rotation = 20;
    int barshape = 0;
    int gapdepth = 0;
    bool ltitlegrafu = false;
    bool llegenda = false;
    QString ctitlegraf;
    QString cpatagraf;
    bool operator==(const GrafFormat&) const = default;

    /// Every number brought within what a chart can take, whatever a file or table held.
    void keep_in_range();
    /// As the working cursor holds it: "name=value" lines.
    QString text() const;
    /// Empty for an empty text.
    static std::optional<GrafFormat> from_text(const QString& text);
};

/// A chart definition: a row of `grafy`.
struct GrafDefinition {
    QString programsql;  ///< A read-only SELECT of the data.
    QString programfox;  ///< Or the name of an action that the host registered.
    // Defaults of a new chart; zero keeps the container's.
    int charttype = 0, type = 0, elevation = 0, rotation = 0, barshape = 0;
    QString ghlavicka, gpata;
    bool lhlavicka = false, lpata = false, llegenda = false;
};

/// The definition on the current row of `grafy`.
GrafDefinition graf_definition(const Cursor& grafy_row);

/// The data text a chart takes: a heading line and one line per row, TAB-separated, CR LF ended.
QString graf_data_text(const GrafSource& source, const QString& cpatagraf);

/// The user's saved charts, one per source alias (compared trimmed and in capitals), kept as
/// properties in the file `mygraf` of the profile folder.
class MyGraf {
public:
    explicit MyGraf(QString folder) : folder_(std::move(folder)) {}
    QString path() const;
    /// False when the user has no chart of this source.
    bool nacitaj(const QString& czdrojdaba, GrafFormat& format) const;
    /// Throws `FileError` when the file cannot be written.
    void zapis(const QString& czdrojdaba, const GrafFormat& format) const;

private:
    QString folder_;
};

/// `graf`, the chart container: draws the chart of its data text with the formatting it holds.
///
/// With a context it keeps its charts in the working cursor `graf` of the context's workspace,
/// one row per source alias, and prepares the data of its definition.
class Graf : public QWidget {
public:
    /// Lays itself out only; the data are handed to `vytvorgraf`.
    Graf(QString profile_folder, QString czdrojdaba, QWidget* parent = nullptr);
    Graf(const Context& context, QString profile_folder, QString czdrojdaba,
         GrafDefinition definition, QWidget* parent = nullptr);
    /// `Destroy`: with `lulozitgraf` saves the charts; closes the working and the source cursor.
    ~Graf() override;

    GrafFormat format;  ///< Applied by `nastavgraf`.
    GrafDefinition definition;
    /// The host's condition on the rows that the query reads: an expression over `where_rows`,
    /// which joins the query as bound SQL. An action gets it as one text argument.
    QString whereclause;
    const Cursor* where_rows = nullptr;
    /// The actions that a definition's `programfox` may name, each run with `whereclause`.
    FormRegistry programs;
    bool lulozitgraf = false;  ///< Save the charts into the user's file when the container goes.
    // Kept only: the chart does not apply them.
    bool lpatagrafu = false;  ///< The footer is shown.
    bool ldatatab = false;    ///< The data table is shown.
    int perspective = 30;
    int displayblanksas = 1;  ///< How empty cells are drawn (1: not plotted).
    bool cijeuzvytvor = false;
    bool ldataok = false;

    /// `Init` with an argument: loads the user's chart, prepares the data, builds the chart and
    /// takes the definition's defaults unless a saved chart came. False: no chart to show.
    bool start();
    /// Loads the user's saved chart of the source; false when there is none.
    bool nacitajgraf();
    /// Prepares the data of the definition and builds or renews the chart.
    bool vytvorgraf();
    /// Renews the chart's data; its formatting stays.
    bool vytvorgraf(const GrafSource& source);
    void pripravdata();
    /// Reads the chart's settings from the section of the source in the user's "grafy.ini".
    void nacitajzini();
    /// Takes the defaults of a definition unless a saved chart was loaded.
    void nastavdefault(const GrafFormat& defaults);
    void nastavdefault();
    /// Applies the formatting to the chart.
    void nastavgraf();
    void zapisgraf() const;
    /// Saves every chart of the working cursor.
    void zapisparam();
    const QString& data_text() const { return text_; }
    const QString& czdrojdaba() const { return czdrojdaba_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// The working cursor, made when it is missing.
    Cursor& working();
    /// Stands the working cursor on the row of the source; false when there is none.
    bool find_row();
    void run_query();
    /// The formatting into the working cursor's row of the source.
    void keep_format();

    std::optional<Context> context_;
    QString folder_;
    QString czdrojdaba_;
    GrafSource source_;
    QString text_;
};

}  // namespace ravik
