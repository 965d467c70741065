#pragma once

// A register behind its maker's library, as the simulated libraries play it: every call is
// recorded with its arguments, and each is answered as the test has set, else with success and
// an empty text. The simulated library is a shared library of its own; a test reaches the
// register inside it through `simulated_register` (see `SimulatedLibrary`).

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ravik {

class SimulatedRegister {
public:
    struct Answer {
        int result = 0;    ///< What the function answers.
        std::string text;  ///< What it puts into the caller's buffer, or the command's reply.
    };

    /// A call is recorded as its name and its arguments, each after a "|": "OpenReceipt|
    /// registration|sale". An answer is set for such a record, for its name and first argument
    /// ("GetDeviceInfo|serial_num"), or for its name alone; the closest one answers.
    void answer(const std::string& call, Answer given) { once_[call].push_back(std::move(given)); }
    void always(const std::string& call, Answer given) { standing_[call] = std::move(given); }

    /// Records the call and gives its answer.
    Answer call(const std::string& name, const std::vector<std::string>& arguments) {
        std::string record = name;
        for (const std::string& argument : arguments)
            record += "|" + argument;
        calls.push_back(record);
        if (on_call)
            on_call(record);
        const std::string keys[] = {
            record, arguments.empty() ? std::string() : name + "|" + arguments.front(), name};
        for (const std::string& key : keys) {
            if (key.empty())
                continue;
            if (auto found = once_.find(key); found != once_.end() && !found->second.empty()) {
                Answer given = std::move(found->second.front());
                found->second.pop_front();
                return given;
            }
            if (auto found = standing_.find(key); found != standing_.end())
                return found->second;
        }
        return {};
    }

    void reset() {
        calls.clear();
        on_call = nullptr;
        once_.clear();
        standing_.clear();
    }

    std::vector<std::string> calls;
    /// Run as each call is recorded, before it is answered: what else happens meanwhile.
    std::function<void(const std::string& record)> on_call;
    std::string last_reply;  ///< Of the last command, for the libraries that keep one.
    int handle = 0;          ///< Of the open link, for the libraries that give one.

private:
    std::map<std::string, std::deque<Answer>> once_;
    std::map<std::string, Answer> standing_;
};

}  // namespace ravik
