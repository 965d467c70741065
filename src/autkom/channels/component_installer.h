#pragma once

namespace ravik {

/// Starts the installer of an outside component that a channel lacks. This system's channels need
/// none, and no installer is ever downloaded or run: it answers false at once, and the caller's
/// second attempt fails in the caller's own words.
inline bool chilkatreg95() {
    return false;
}

}  // namespace ravik
