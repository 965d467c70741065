#pragma once

// The syntax of FDF text as the tax-form writer needs it: whether a template reads whole, and
// where the value strings of its field entries begin and end.

#include <QByteArray>
#include <QString>

namespace ravik {

/// Why the text is no whole FDF (or, for a `fragment` of page or record entries, no whole run of
/// objects); empty when it is one. The objects are read as a PDF reader reads them: comments,
/// strings with their escapes and nesting, hex strings, names, dictionaries, arrays and streams.
/// A placeholder such as <<KIDPAGE>> reads as a dictionary of one word.
QString fdf_fault(const QByteArray& text, bool fragment);

/// Where the value string begins whose closing parenthesis stands at `close`: the place of its
/// opening one, or -1 when it is no string after the key /V.
qsizetype value_opening(const QByteArray& text, qsizetype close);

/// Where the string that opens at `open` closes, or -1 when it does not.
qsizetype value_closing(const QByteArray& text, qsizetype open);

}  // namespace ravik
