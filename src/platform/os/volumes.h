#pragma once

#include <QString>
#include <vector>

namespace ravik {

/// A mounted volume: what a drive letter is on Windows.
struct Volume {
    enum class Kind { Removable, Fixed, Network, Optical };

    QString root;  ///< Where it is mounted.
    Kind kind = Kind::Fixed;
};

class Volumes {
public:
    virtual ~Volumes() = default;

    /// Those that hold people's files, in the order of their roots.
    virtual std::vector<Volume> mounted() const = 0;
    /// The root of the one that holds the current folder.
    virtual QString current() const = 0;
};

class SystemVolumes : public Volumes {
public:
    std::vector<Volume> mounted() const override;
    QString current() const override;
};

}  // namespace ravik
