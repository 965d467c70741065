/*
 * Lays the rows of a report out on pages. fill starts a Run, which goes through the rows once,
 * printing group footers and headers where keys change, adding to the totals and printing the
 * details; flow decides where a band breaks or a page turns, and put places its marks at the
 * current height. Expressions see the row through a ReportScope, which adds the page numbers and
 * totals that the Run keeps in its Variables. When one of them asks for the number of pages, a
 * second Run repeats the work with the count from the first.
 */
#include "platform/report/render.h"

#include "platform/core/text.h"
#include "platform/report/page_break.h"

#include <QGuiApplication>

namespace ravik {
namespace {

/// A band that has grown beyond this share of the page runs over; a smaller one moves whole.
constexpr double share_kept_whole = 0.25;

/// What a layout can name beside its rows.
struct Variables {
    int page = 0;
    int page_count = 0;
    // Mutable because the scope sets it while it answers a const lookup.
    mutable bool page_count_asked = false;
    QHash<QString, Decimal> totals;
};

// Holds references to the row's scope and to the Run's variables, so it is built for one
// evaluation and not kept. For a name without an alias, the page numbers and totals come before a
// field of the row; with an alias, the name goes straight to the row.
class ReportScope : public InnerScope {
public:
    ReportScope(const Scope& row, const Variables& variables)
        : InnerScope(row), variables_(variables) {}

    std::optional<Value> value(const QString& alias, const QString& name) const override {
        if (alias.isEmpty() && name == u"_pageno")
            return variables_.page;
        if (alias.isEmpty() && name == u"_pagetotal") {
            variables_.page_count_asked = true;
            return variables_.page_count;
        }
        if (alias.isEmpty() && variables_.totals.contains(name))
            return variables_.totals[name];
        return InnerScope::value(alias, name);
    }

    std::optional<Value> call(const QString& function, const Values& arguments) const override {
        // The inner scope answers first, so the functions below are only fallbacks.
        if (auto answer = InnerScope::call(function, arguments))
            return answer;
        if (function == u"amount" && arguments.size() == 1)
            return amount_text(arguments[0].as<Decimal>());
        // Where nobody translates, a text is its own translation.
        if (function == u"ln" && arguments.size() == 1)
            return arguments[0];
        return std::nullopt;
    }

private:
    const Variables& variables_;
};

/// One pass over the rows.
class Run {
public:
    Run(const ReportLayout& layout, ReportRows& rows, const Typesetter& typesetter,
        const RenderOptions& options, int page_count)
        : layout_(layout), header_(layout.header), rows_(rows), options_(options),
          variables_{.page_count = page_count}, document_{.page_size = header_.page_size()} {
        for (const ReportBand& band : layout.bands) {
            fillers_.emplace_back(layout, band, typesetter, options);
            const bool is_group =
                band.type == BandType::GroupHeader || band.type == BandType::GroupFooter;
            // A header and a footer with the same key share one group, and the first band to name
            // a key sets its level. Bands with the keys a, b, b, a make two groups: a at level 0
            // and b at level 1.
            if (is_group && level_of(band.expr) == std::ssize(groups_))
                groups_.push_back(formula(band));
        }
        for (const NamedLine& total : layout.totals) {
            totals_.push_back(formula(total));
            // Present before the first row is added, so a title that names a total finds zero.
            variables_.totals[total.name] = 0;
        }
    }

    bool asked_page_count() const { return variables_.page_count_asked; }

    ReportDocument document() {
        const qsizetype count = rows_.count();
        // Without rows there are no pages, not even a title, and no row is asked for.
        if (count == 0)
            return std::move(document_);
        // Comes before enter_row, so the title and the first page header are filled from row 0
        // while the totals are still zero.
        open_page();
        for (qsizetype row = 0; row < count; ++row) {
            enter_row(row);
            if (header_.columns > 0)
                print_label();
            else
                print(BandType::Detail);
        }
        close_groups(0);
        print(BandType::Summary);
        close_page();
        return std::move(document_);
    }

private:
    /// The key of a group, or what a total adds up.
    struct Formula {
        // Refers into the layout, which must outlive the Run.
        const LayoutLine& line;
        Expression expression;
        QString per;
        Value last;
    };

    Formula formula(const LayoutLine& line) const {
        return at_line(layout_, line, [&] {
            return Formula{line, Expression(line.expr), options_of(layout_, line).per};
        });
    }

    // Built anew at each use, since a row's scope holds only until the next row is asked for, and
    // enter_row looks ahead to the new row before the footers return to the old one.
    ReportScope scope(qsizetype row) const { return {rows_.row(row), variables_}; }

    /// The number of groups when `key` belongs to none.
    qsizetype level_of(const QString& key) const {
        // Compares the text of the keys, not their values.
        const auto is_it = [&](const Formula& group) { return same_name(group.line.expr, key); };
        return std::ranges::find_if(groups_, is_it) - groups_.begin();
    }

    // Rows and groups

    /// Ends the groups that `row` has left, begins those that it enters, and counts it.
    void enter_row(qsizetype row) {
        // The outermost level that changes; the number of groups means none. The first row begins
        // them all.
        qsizetype changed = row == 0 ? 0 : std::ssize(groups_);
        for (qsizetype level = 0; level < std::ssize(groups_); ++level) {
            Formula& group = groups_[level];
            const Value key =
                at_line(layout_, group.line, [&] { return group.expression.evaluate(scope(row)); });
            // All levels are gone through even after a change, because each must remember its new
            // key for the next row. If level 0 changes, level 1 ends too, though its own key may
            // be the same.
            if (std::exchange(group.last, key) != key)
                changed = std::min(changed, level);
        }
        // Done while row_ is still the previous row and before the totals move on, so a footer
        // shows the last row and the full sums of its group.
        if (row > 0)
            close_groups(changed);
        row_ = row;
        for (qsizetype level = changed; level < std::ssize(groups_); ++level)
            print(BandType::GroupHeader, level);
        add_to_totals(changed);
    }

    void close_groups(qsizetype outermost) {
        for (qsizetype level = std::ssize(groups_) - 1; level >= outermost; --level)
            print(BandType::GroupFooter, level);
    }

    void add_to_totals(qsizetype changed_level) {
        for (size_t place = 0; place < totals_.size(); ++place) {
            const Formula& total = totals_[place];
            at_line(layout_, total.line, [&] {
                const bool is_of_group = !total.per.isEmpty();
                // Known only by name until now, so a wrong group is reported at the first row.
                if (is_of_group && level_of(total.per) == std::ssize(groups_))
                    throw BadValue(QString("Skupina „%1“ neexistuje.").arg(total.per));
                const Decimal amount = total.expression.evaluate(scope(row_)).as<Decimal>();
                Decimal& sum = variables_.totals[layout_.totals[place].name];
                // Starts again when its group or one outside it changes. With 5 and 7 in one group
                // and 3 in the next, the sum runs 5, 12, 3. A total of level 0 goes on when only
                // level 1 changes.
                sum = is_of_group && level_of(total.per) >= changed_level ? amount : sum + amount;
            });
        }
    }

    // Bands

    void print(BandType type, std::optional<qsizetype> level = {}) {
        // On a label sheet, another band would push the labels off their places.
        if (header_.columns > 0)
            return;
        for (const BandFiller& filler : fillers_) {
            if (filler.band().type == type && (!level || level_of(filler.band().expr) == *level))
                flow(filler);
        }
    }

    void flow(const BandFiller& filler) {
        auto band = filler.fill(scope(row_));
        if (!band)
            return;
        // The band must have grown, its designed height must still fit here, and it must pass the
        // share of the page. On a page of 1000 with 150 left, a band designed as 100 and grown to
        // 300 starts here and runs over; grown to 200, it moves whole.
        const bool may_break = band->height > filler.band().height &&
                               filler.band().height <= room() &&
                               band->height > share_kept_whole * document_.page_size.height();
        // A group's heading is not left alone at the foot of a page.
        const double needed =
            band->height +
            (filler.band().type == BandType::GroupHeader ? designed_height(BandType::Detail) : 0);
        // On an unused page turning would gain no room, and a band that starts a page is already
        // at the top.
        if (page_used_ && (filler.starts_page() || (needed > room() && !may_break))) {
            turn_page();
            // Its fields may show the page number.
            band = filler.fill(scope(row_)).value_or(FilledBand());
        }
        while (band->height > room()) {
            // Takes the head out of the band, so the loop goes on with what is left. A head of no
            // height means nothing fitted: a used page is turned, but on a fresh one the loop
            // would never end, hence the error.
            const FilledBand head = break_band(*band, room());
            if (head.height == 0 && !page_used_)
                throw too_high(filler.band().line);
            put(head);
            if (band->marks.empty()) {
                // Blank space is not worth another page.
                band->height = 0;
                break;
            }
            turn_page();
        }
        put(*band);
        page_used_ = true;
    }

    /// Labels never grow: they keep to the grid of the sheet.
    void print_label() {
        const int pitch = designed_height(BandType::Detail);
        // Checked only at the first column, since the labels of one row share the same height.
        if (column_ == 0 && pitch > room() && page_used_)
            turn_page();
        if (column_ == 0 && pitch > room())
            throw too_high(0);
        const double top = y_;
        put_all(BandType::Detail);
        column_ = (column_ + 1) % header_.columns;
        // put_all has moved y_ down, so it is set back until the row of labels is full. With 3
        // columns, the first two labels leave it at top and the third moves it to top + pitch.
        y_ = column_ == 0 ? top + pitch : top;
        page_used_ = true;
    }

    ReportError too_high(int line) const {
        return layout_.error_at(line, BadValue("Pásmo sa nezmestí na stranu."));
    }

    int designed_height(BandType type) const {
        int height = 0;
        for (const ReportBand& band : layout_.bands)
            height += band.type == type ? band.height : 0;
        return height;
    }

    void put(const FilledBand& band) {
        // A copy, because the band is const and its marks must be shifted to their place on the
        // page.
        for (Mark mark : band.marks) {
            mark.area.translate(header_.hpos + column_ * header_.column_pitch, y_);
            document_.pages.back().push_back(std::move(mark));
        }
        y_ += band.height;
        last_row_put_ = row_;
    }

    // Places bands without looking at the room and never turns a page, so open_page and close_page
    // can use it without calling themselves again.
    void put_all(BandType type) {
        for (const BandFiller& filler : fillers_) {
            if (const auto band =
                    filler.band().type == type ? filler.fill(scope(row_)) : std::nullopt)
                put(*band);
        }
    }

    // Pages

    double footer_top() const {
        // The designed height of the page footer is kept free from the start, so close_page finds
        // its place unused by flow.
        return document_.page_size.height() - header_.bottom -
               designed_height(BandType::PageFooter);
    }
    double room() const { return footer_top() - y_; }

    void open_page() {
        document_.pages.emplace_back();
        ++variables_.page;
        y_ = header_.top;
        page_used_ = false;
        // The title stands above the page header, so it is printed first.
        if (variables_.page == 1)
            print(BandType::Title);
        // A title that ran over has opened another page, with its header.
        if (!std::exchange(has_header_, true))
            put_all(BandType::PageHeader);
    }

    void close_page() {
        // The footer speaks of the last row on its page, not of the one that did not fit.
        const qsizetype current = std::exchange(row_, last_row_put_);
        y_ = footer_top();
        // Otherwise a footer after an incomplete row of labels would be shifted sideways by the
        // column offset in put.
        column_ = 0;
        put_all(BandType::PageFooter);
        row_ = current;
        has_header_ = false;
        if (options_.listener)
            options_.listener(variables_.page, last_row_put_ + 1);
    }

    void turn_page() {
        close_page();
        open_page();
    }

    const ReportLayout& layout_;
    const ReportHeader& header_;
    ReportRows& rows_;
    const RenderOptions& options_;
    std::vector<BandFiller> fillers_;
    std::vector<Formula> groups_;  ///< The outermost first.
    std::vector<Formula> totals_;
    Variables variables_;
    ReportDocument document_;

    qsizetype row_ = 0;
    qsizetype last_row_put_ = 0;
    // Where the top of the next band goes, measured from the top of the page.
    double y_ = 0;
    int column_ = 0;
    bool page_used_ = false;  ///< It holds more than its header.
    bool has_header_ = false;
};

ReportDocument fill(const ReportLayout& layout, ReportRows& rows, const Typesetter& typesetter,
                    const RenderOptions& options) {
    Run first(layout, rows, typesetter, options, 0);
    ReportDocument document = first.document();
    if (!first.asked_page_count())
        return document;
    // Only the count is kept; the first document is released before the second pass builds its
    // own.
    const int page_count = std::ssize(std::exchange(document, {}).pages);
    return Run(layout, rows, typesetter, options, page_count).document();
}

}  // namespace

ReportDocument render(const ReportLayout& layout, ReportRows& rows, const RenderOptions& options) {
    // Fonts need a QGuiApplication. The cast also gives null when there is no application at all.
    // render_text measures by a grid and needs no such check.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw layout.error_at(0, Error("Tento program nemá písma potrebné na tlač."));
    return fill(layout, rows, FontTypesetter(), options);
}

QString render_text(const ReportLayout& layout, ReportRows& rows, QSize grid,
                    const RenderOptions& options) {
    // The same grid wraps the text and later draws it, so both agree on the number of columns.
    const GridTypesetter typesetter(layout.header.page_size(), grid);
    QStringList pages;
    for (const ReportPage& page : fill(layout, rows, typesetter, options).pages)
        pages << typesetter.text_of(page);
    return pages.join(u'\f');
}

}  // namespace ravik
