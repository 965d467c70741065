#pragma once

// A chart of a list's rows in a window of its own, where the user formats it.

#include "controls/graf.h"
#include "hlavna/frm_dialog.h"

namespace ravik {

/// The chart of the definition `kod` of `grafy` over the rows that the list shows: its conditions
/// reach the chart's query. The user's formatting is kept for the next time.
class ChartWindow : public Frm_dialog {
public:
    /// Throws `Error` when the definition is not there.
    ChartWindow(const Context& context, const QString& kod, const Cursor& rows,
                QWidget* parent = nullptr);

    Graf& graf() const { return *graf_; }
    /// False when there is no chart to show; the message has been given.
    bool ready() const { return ready_; }

private:
    /// The controls take the chart's formatting.
    void show_format();

    Graf* graf_;
    bool ready_ = false;
    std::function<void()> show_format_;
};

/// Opens the chart window and waits until it is closed.
void show_chart(const Context& context, const QString& kod, const Cursor& rows,
                QWidget* parent = nullptr);

}  // namespace ravik
