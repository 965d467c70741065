#pragma once

#include <QString>
#include <functional>

namespace ravik {

class ScriptedDialogs;

using Work = std::function<void()>;

double seconds(const Work& work);
/// How many times longer `work` takes than `baseline`. They run in turns and the best round of
/// each counts, so that a busy machine spoils the figure as little as can be.
double time_ratio(const Work& work, const Work& baseline, int rounds = 7);
/// The most memory that this process held while `work` ran, in megabytes.
double peak_megabytes(const Work& work);

/// A bench has no test to fail: an operation that answered false throws what it told the user.
void require(ScriptedDialogs& dialogs, bool has_worked);

/// Prints one line: name, figure, target. A miss is marked, not hidden.
void report(const QString& name, double figure, double at_most, const char* unit = "x");

}  // namespace ravik
