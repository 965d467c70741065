#pragma once

#include "platform/report/document.h"

#include <QStringList>

namespace ravik {

/// Measures text, for pages of type or for pages of plain characters.
class Typesetter {
public:
    virtual ~Typesetter() = default;

    virtual double line_height(const Typeface& typeface) const = 0;
    /// Breaks a text without line breaks between words, or within a word that is too long.
    virtual QStringList wrap(const QString& paragraph, const Typeface&, double width) const = 0;
    /// The beginning of `text` that fits, with a sign that more was to come.
    virtual QString cut(const QString& text, const Typeface&, double width) const = 0;

    /// Wraps each paragraph of `text`.
    QStringList lines(QString text, const Typeface& typeface, double width) const;
};

/// Needs a `QGuiApplication`, for which the offscreen platform will do.
class FontTypesetter : public Typesetter {
public:
    double line_height(const Typeface& typeface) const override;
    QStringList wrap(const QString& paragraph, const Typeface&, double width) const override;
    QString cut(const QString& text, const Typeface&, double width) const override;
};

/// Every character fills one cell, whatever its typeface.
class GridTypesetter : public Typesetter {
public:
    GridTypesetter(QSize page_size, QSize grid);

    double line_height(const Typeface&) const override { return cell_.height(); }
    QStringList wrap(const QString& paragraph, const Typeface&, double width) const override;
    QString cut(const QString& text, const Typeface&, double width) const override;

    /// The page's texts, lines and frames as characters, without the blank lines at its end.
    QString text_of(const ReportPage& page) const;

private:
    int columns_in(double width) const;

    QSize grid_;
    QSizeF cell_;
};

}  // namespace ravik
