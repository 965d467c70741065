#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace ravik {

/// One source of a chart: field names and rows; the first field gives the category labels and
/// every further field one series.
struct GrafSource {
    QStringList fields;
    QList<QVariantList> rows;
};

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
};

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
    void zapis(const QString& czdrojdaba, const GrafFormat& format) const;

private:
    QString folder_;
};

/// The chart container: draws the chart of its data text with the formatting it holds.
class Graf : public QWidget {
public:
    Graf(QString profile_folder, QString czdrojdaba, QWidget* parent = nullptr);
    ~Graf() override;

    GrafFormat format;        ///< Applied by `nastavgraf`.
    bool lulozitgraf = true;  ///< Save the chart into the user's file when the container goes.
    bool cijeuzvytvor = false;

    /// Loads the user's saved chart of the source; false when there is none.
    bool nacitajgraf();
    /// Renews the chart's data; its formatting stays.
    bool vytvorgraf(const GrafSource& source);
    /// Takes the defaults of a definition unless a saved chart was loaded.
    void nastavdefault(const GrafFormat& defaults);
    void nastavgraf();
    void zapisgraf() const;
    const QString& data_text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString folder_;
    QString czdrojdaba_;
    QString text_;
};

}  // namespace ravik
