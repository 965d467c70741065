#pragma once

#include "platform/expr/expression.h"
#include "platform/report/document.h"
#include "platform/report/layout.h"

#include <functional>

namespace ravik {

/// The rows that a report runs over, already filtered and in order.
class ReportRows {
public:
    virtual ~ReportRows() = default;

    virtual qsizetype count() const = 0;
    /// The names of that row and of all around it. The scope must hold until the next call. Rows
    /// are asked for nearly in order, and in a second pass when the layout shows the page count.
    virtual const Scope& row(qsizetype index) = 0;
};

/// A report of one row, such as a service sheet.
class SingleRow : public ReportRows {
public:
    explicit SingleRow(const Scope& scope) : scope_(scope) {}

    qsizetype count() const override { return 1; }
    const Scope& row(qsizetype) override { return scope_; }

private:
    const Scope& scope_;
};

struct RenderOptions {
    QString date_format = "dd.MM.yyyy";  ///< Of fields that show a date.
    QString picture_folder;              ///< Where pictures named by a relative path are.
    /// Hears of each finished page, and how many rows are done. It may throw to stop the run.
    std::function<void(int page, qsizetype rows_done)> listener;
};

/// Fills the layout. Needs a `QGuiApplication`, but no display. Throws `ReportError`.
ReportDocument render(const ReportLayout& layout, ReportRows& rows,
                      const RenderOptions& options = {});

/// The report as plain text on pages of `grid` columns and rows, with a form feed between pages.
/// Pictures and codes are left out. Empty without rows.
QString render_text(const ReportLayout& layout, ReportRows& rows, QSize grid,
                    const RenderOptions& options = {});

}  // namespace ravik
