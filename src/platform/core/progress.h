#pragma once

#include <QString>

namespace ravik {

/// How far a long job has come. The base class shows nothing.
///
/// Only a `ProgressScope` starts and ends a job: the steps below change what the running job
/// shows and never start one, so that no window stays open after a job that forgot to end it.
class Progress {
public:
    virtual ~Progress() = default;

    struct State {
        bool running = false;
        QString text;         ///< `cpopis`: what is being done.
        qint64 position = 0;  ///< `nteplomer`: steps done.
        qint64 total = 0;     ///< `nteplomercelkom`: steps in all; 0 when that is not known.
    };

    const State& state() const { return state_; }
    void set(State state) {
        state_ = std::move(state);
        changed();
    }
    void describe(const QString& text) {
        set({state_.running, text, state_.position, state_.total});
    }
    void move_to(qint64 position) { set({state_.running, state_.text, position, state_.total}); }
    void advance(qint64 steps = 1) { move_to(state_.position + steps); }
    void advance(const QString& text) {
        set({state_.running, text, state_.position + 1, state_.total});
    }

protected:
    /// Called at every step, so it must be cheap.
    virtual void changed() {}

private:
    State state_;
};

/// One long job: shows progress while it lives, and then gives it back to the job around it.
class ProgressScope {
public:
    ProgressScope(Progress& progress, const QString& text, qint64 total = 0)
        : progress_(progress), outer_(progress.state()) {
        progress_.set({true, text, 0, total});
    }
    ~ProgressScope() { progress_.set(outer_); }
    Q_DISABLE_COPY_MOVE(ProgressScope)

private:
    Progress& progress_;
    Progress::State outer_;
};

}  // namespace ravik
