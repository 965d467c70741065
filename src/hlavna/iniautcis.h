#pragma once

#include "frame/context.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QSpinBox;

namespace ravik {

class Chkcheckbox;
class Txttextbox;

/// `iniautcis`: one number series of the automatic numbering, as a settings form shows it: on or
/// off, prefix, suffix, count of digits and right alignment, with an example of the first number.
///
/// In catalogue mode it edits the row of `cmenodab` in `dabacis`, which it reads at `Init` and
/// writes at `release`. In bound mode (another `culozhodn`, or a document type) it edits the row
/// on which the host stands in that table, and every change goes into that row at once; committing
/// it is the host's business.
class Iniautcis : public QWidget {
public:
    explicit Iniautcis(const Context& context, QWidget* parent = nullptr);
    ~Iniautcis() override;

    QString cmenodab;               ///< The alias whose series is edited: the key of its row.
    int nportab = 1;                ///< 1, 2 or 3; catalogue mode knows only 1 and the second.
    QString cmenopola;              ///< The numbered column, stored in `dokprem` or `ineprem`.
    QString culozhodn = "dabacis";  ///< The table of the settings; any other is bound mode.
    QString ctypobratu;             ///< The document type.
    int npocznakov = 10;            ///< The width of the number.
    /// The host's `lcizapis`: while it is false, `release` saves nothing.
    const bool* lcizapis = nullptr;

    /// Creation, after the properties are set. A document type selects bound mode. Throws what
    /// the table opener throws.
    void Init(const QString& document_type = {});
    /// Writes the series into `dabacis` in catalogue mode, unless the host said not to save.
    void release();

    bool is_bound() const { return bound_; }
    /// The example of the first number, as shown.
    QString priklad() const;
    /// How many digits the counter may have beside the prefix and the suffix.
    int digit_limit() const;

    Chkcheckbox* const chkcizap;   ///< "Doklad": the series is on.
    Txttextbox* const txtpred;     ///< Prefix.
    Txttextbox* const txtza;       ///< Suffix.
    QSpinBox* const sppnul;        ///< Count of digits.
    QLabel* const lbllabel2;       ///< The label of the count of digits.
    Chkcheckbox* const chkvpravo;  ///< Right alignment; hidden unless the host shows it.
    QLineEdit* const txtpriklad;   ///< The example.
    QLabel* const lbllabel1;       ///< The title, set by the host.

private:
    struct Columns;
    Columns columns() const;
    Cursor* catalogue_row(Workspace& workspace) const;
    void read(const Cursor& row);
    void write(Cursor& row) const;
    void changed();
    void refresh();

    Context context_;
    bool bound_ = false;
    Cursor* bound_row_ = nullptr;
    bool refreshing_ = false;
};

}  // namespace ravik
