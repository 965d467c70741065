#pragma once

#include "data/reservations.h"

#include <array>

namespace ravik {

class StoredNumbers;

/// What a host says about its numbering.
struct Numbering {
    QString cdbpredloha = "dabacis";  ///< The template table; empty: the host sets the series.
    QString cpolekey = "alias";       ///< Its key column.
    QString ckey;                     ///< The key of the template row.
    QString cktore = "DI";            ///< The series that may be numbered: "D", "I", "O".
    QString cnacisdbf;                ///< The numbered table.
    QString cdbfdoklad = "doklad";    ///< Its column for the document number.
    QString cdbfine;                  ///< Its column for the second series.
    QString cdbfoth;                  ///< Its column for the third series.
    bool lhladajmax = false;  ///< Follow the highest stored number, not the template's last one.
    bool lbloksiet = true;    ///< Reserve the numbers against other workstations.
    QString ctypobratu;       ///< The document type, which is the kind of the reservations.
    bool lspatnakontrola = true;  ///< Look each new number up before giving it.
    int casnuluj = 12000;         ///< Seconds after which a reservation expires; 0: never.
    bool lprefrok = false;        ///< Year placeholders take `e_rok`, not the year of `datum`.
    bool lbldokpred = false;      ///< Keep the host's `dokpred`.
    QString poledokcislo = "dokpdoklad";  ///< The template's column with the last document number.
    QString poleinecislo = "inepdoklad";  ///< The same for the second series.
    QString poleothcislo;                 ///< The same for the third; with none it starts at 1.
};

/// Automatic document numbering in three series: `dok`, `ine` and `oth`. A number is a prefix, a
/// counter and a suffix. The host calls `autcis`, writes the results into its new record, and then
/// calls `zapiscisla` once that is saved, or `zrusblok` when it is abandoned.
class Autcis : public Numbering {
public:
    /// Prepares the reservation table and clears it of expired rows.
    explicit Autcis(const Context& context, Numbering numbering = {});
    Q_DISABLE_COPY_MOVE(Autcis)

    /// Draws the next number of each series. It may show a message, so call it outside
    /// transactions.
    void autcis();
    /// Ends the reservation and writes the numbers into the template as its last ones.
    void zapiscisla();
    /// Releases the reserved numbers to the next drawing, or drops them.
    void zrusblok(bool drop = false);

    /// `text` with one of "rrrr", "rr" and "mm" replaced by the year or the month.
    QString zamenprefix(const QString& text);
    /// Whether the document register holds this invoice number.
    bool zisticiexist(const QString& number) const;

    /// Asked before each search for the highest document number (`najdimaxdok`). An answer that is
    /// not blank replaces `dokpred` as it stands, placeholders and all.
    std::function<QString()> own_prefix;
    QDate datum;  ///< The date for the placeholders; today at first.

    /// The series is on. A drawing takes these five from the template, but never switches one off.
    bool dokautcis = false, ineautcis = false, othautcis = false;
    QString dokpred, inepred, othpred;                             ///< The prefix.
    QString dokza, ineza, othza;                                   ///< The suffix.
    int dokpocnul = 0, inepocnul = 0, othpocnul = 0;               ///< The counter's digits.
    bool dokvpravo = false, inevpravo = false, othvpravo = false;  ///< Right-aligned in its column.

    QString cndokcislo, cninecislo,
        cnothcislo;  ///< The new number; empty for a series that is off.
    QString csdokcislo, csinecislo, csothcislo;  ///< The base number that it was counted on from.
    Decimal ndokcislo;                           ///< The counter of the last document number made.
    bool lzmenaprefixu = false;                  ///< A placeholder has been replaced.
    int aktprimcislo = 0;                        ///< The id of the reservation held; 0 for none.
    bool lnotblok = false;  ///< The last drawing made a new number and took no released one.

private:
    struct Series;
    std::array<Series, 3> all_series();

    void draw();
    Cursor* template_row() const;
    void take_settings(const Series& series, const Cursor& row) const;
    void set_base(const Series& series, const Cursor* row);
    /// "Add a number": counts every series on, and past the highest stored number where the next
    /// one is taken.
    void pridajcislo();
    void count_on(const Series& series);
    void write_last_numbers() const;

    /// "Find the highest": sets the base number from the highest stored one.
    void najdimax(const Series& series);
    /// "Find the highest document": the same for a document number, under the form's own prefix.
    void najdimaxdok();
    void search_highest(const Series& series);
    bool is_stored(const Series& series, const QString& failure);
    void ask(const Series& series, const QString& failure,
             const std::function<void(const StoredNumbers&)>& question);

    /// "Look for a reserved number": takes a released reservation, or else makes new numbers and
    /// reserves them. The caller has the lock.
    void hladajblokcis();
    bool take_released();
    bool is_any_stored();
    void hold(const Record& reservation);

    Context context_;
    Reservations reservations_;
    std::optional<Record> reservation_;
    QStringList failures_;  ///< Of the drawing in progress, to be shown at its end.
};

}  // namespace ravik
