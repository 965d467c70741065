#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ravik {

/// A procedure as a list of named steps, so that another configuration can drop some and add its
/// own. Naming a step that is not there is a programming error.
template <class Signature>
class Steps {
public:
    struct Step {
        std::string name;
        std::function<Signature> run;
    };

    Steps() = default;
    Steps(std::initializer_list<Step> steps) : steps_(steps) {}

    void append(Step step) { steps_.push_back(std::move(step)); }
    void remove(const std::string& name) { steps_.erase(find(name)); }
    /// Puts `step` in the place of the step of that name.
    void replace(const std::string& name, Step step) { *find(name) = std::move(step); }
    /// Puts `step` just after the step of that name.
    void insert_after(const std::string& name, Step step) {
        steps_.insert(std::next(find(name)), std::move(step));
    }

    auto begin() const { return steps_.begin(); }
    auto end() const { return steps_.end(); }

private:
    auto find(const std::string& name) {
        const auto found = std::ranges::find(steps_, name, &Step::name);
        if (found == steps_.end())
            throw std::logic_error("There is no step called " + name);
        return found;
    }

    std::vector<Step> steps_;
};

/// The step that runs a function and goes by its name.
#define STEP(function)                                                                             \
    { #function, function }

}  // namespace ravik
