/*
 * Times a piece of work, measures its peak memory and prints the figure beside its target. Callers
 * pass closures: time_ratio() runs two of them through seconds(), and the figure then goes to
 * report(), which marks a miss but lets the run go on. A failed operation ends in an exception
 * from require() instead.
 */
#include "measure.h"
#include "platform/core/error.h"
#include "support/scripted.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <malloc.h>

namespace ravik {

double seconds(const Work& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double time_ratio(const Work& work, const Work& baseline, int rounds) {
    double best_work = std::numeric_limits<double>::max();
    double best_baseline = best_work;
    while (rounds-- > 0) {
        best_baseline = std::min(best_baseline, seconds(baseline));
        best_work = std::min(best_work, seconds(work));
    }
    return best_work / best_baseline;
}

double peak_megabytes(const Work& work) {
    // Hands freed heap pages back to the kernel, so that leftovers of earlier work do not count in
    // the new peak.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";  // Forgets the peak so far.
    work();
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word && word != "VmHWM:";) {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

void require(ScriptedDialogs& dialogs, bool has_worked) {
    if (!has_worked)
        throw Error(dialogs.take().join('\n'));
}

void report(const QString& name, double figure, double at_most, const char* unit) {
    std::printf("%-52s %8.2f %-2s  target <= %g %s%s\n", qPrintable(name), figure, unit, at_most,
                unit, figure <= at_most ? "" : "  MISSED");
    std::fflush(stdout);
}

}  // namespace ravik
