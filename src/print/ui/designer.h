#pragma once

#include "hlavna/frm_dialog.h"
#include "platform/report/layout.h"

class QTableWidget;

namespace ravik {

class PreviewPages;

/// The report designer: the objects of a layout as a table of their properties, beside a preview
/// that follows each change. Saving writes the layout file; closing without it leaves the file.
class ReportDesigner : public Frm_dialog {
public:
    /// `alias` names the rows to show in the preview; without them the layout's texts are shown.
    ReportDesigner(const Context& context, const QString& path, const QString& alias,
                   QWidget* parent = nullptr);

    QTableWidget* table() const { return table_; }
    PreviewPages* preview() const { return preview_; }
    bool save();

private:
    void fill_table();
    void take_cell(int row, int column);
    void refresh_preview();

    Context context_;
    QString path_;
    QString alias_;
    ReportLayout layout_;
    std::vector<std::pair<int, int>> places_;  ///< Band and object of each row of the table.
    QTableWidget* table_;
    PreviewPages* preview_;
    QLabel* state_;
    bool filling_ = false;
};

}  // namespace ravik
