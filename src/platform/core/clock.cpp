#include "platform/core/clock.h"

#include <QDateTime>
#include <thread>

namespace ravik {

DateTime SystemClock::now() const {
    const QDateTime local = QDateTime::currentDateTime();
    return {local.date(), local.time()};
}

std::chrono::milliseconds SystemClock::uptime() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch());
}

void SystemClock::pause(std::chrono::milliseconds span) {
    std::this_thread::sleep_for(span);
}

}  // namespace ravik
