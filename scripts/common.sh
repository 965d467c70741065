# Shared by the scripts in this folder; they source it.
#   RAVIK_PRESET  the CMake preset: release (default, builds into build/) or dev (build-dev/)
#   RAVIK_JOBS    how many compilers or tests run at once (default: one a core)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${RAVIK_PRESET:-release}
jobs=${RAVIK_JOBS:-$(nproc)}
build=$root/build
[ "$preset" = release ] || build=$root/build-$preset
export LC_ALL=C.UTF-8
