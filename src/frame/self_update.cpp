#include "frame/self_update.h"

#include "platform/archive/cab.h"
#include "platform/os/files.h"

#include <QScopeGuard>

namespace ravik {
namespace {

void remove_if_possible(const QString& path) {
    try {
        remove_file(path);
    } catch (const FileError&) {
        // A file that stays is merely applied again.
    }
}

}  // namespace

void q_xunpack(const QString& package, const QString& folder) {
    unpack_cab(package, folder);
}

void apply_waiting_update(const QString& program_folder) {
    if (const auto executable = find_path(program_folder, "UPDATE/ravik.exe")) {
        copy_file(*executable, resolve_path(program_folder, "ravik.exe"));
        remove_if_possible(*executable);
    } else if (const auto package = find_path(program_folder, "UPDATE/ravik_1.cab")) {
        const QScopeGuard removal{[&] { remove_if_possible(*package); }};
        q_xunpack(*package, program_folder);
    }
}

}  // namespace ravik
