#pragma once

#include "platform/core/date_time.h"

namespace ravik {

/// Time and pauses. Rules ask this and never the system, so that a test waits for nothing.
class Clock {
public:
    virtual ~Clock() = default;

    virtual DateTime now() const = 0;
    /// Time since some fixed moment. It never jumps, so time limits are measured by it.
    virtual std::chrono::milliseconds uptime() const = 0;
    virtual void pause(std::chrono::milliseconds span) = 0;

    QDate today() const { return now().date(); }
};

class SystemClock : public Clock {
public:
    DateTime now() const override;
    std::chrono::milliseconds uptime() const override;
    void pause(std::chrono::milliseconds span) override;
};

}  // namespace ravik
