#pragma once

// What the harnesses share. Each defines `seeds`, inputs that our own writers produce, and `take`,
// which feeds one input to the reader. `take` may throw what the reader throws for bad input, an
// `Error`; anything else, and every broken promise that `must` checks, is a finding.

#include "platform/core/error.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace ravik::fuzz {

std::vector<QByteArray> seeds();
void take(const QByteArray& input);

/// A private folder that is empty at the start of each input.
QString scratch();
/// Writes `bytes` into the scratch folder and answers the path.
QString scratch_file(const QString& name, const QByteArray& bytes);
QByteArray read_scratch(const QString& name);

/// Stops the run with `what` unless `condition` holds.
void must(bool condition, const char* what, const QString& detail = {});

}  // namespace ravik::fuzz
