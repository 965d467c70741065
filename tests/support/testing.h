#pragma once

// What every test includes: the framework, and readable output for our own types.

#include "platform/core/error.h"
#include "platform/core/value.h"

#include <QStringList>
#include <gmock/gmock.h>

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
void PrintTo(QDate date, std::ostream* out);
std::ostream& operator<<(std::ostream& out, const QString& text);

namespace ravik {

void PrintTo(Decimal number, std::ostream* out);
void PrintTo(DateTime moment, std::ostream* out);
void PrintTo(const Value& value, std::ostream* out);

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// Matches a `QString` that holds `part`.
testing::Matcher<const QString&> Mentions(const QString& part);

/// The text of the `Expected` error that `action` throws; the test fails when it throws none.
template <class Expected = Error>
QString error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const Expected& error) {
        return error.text();
    }
    ADD_FAILURE() << "Nothing was thrown.";
    return {};
}

}  // namespace ravik
