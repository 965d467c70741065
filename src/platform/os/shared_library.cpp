#include "platform/os/shared_library.h"

#include <dlfcn.h>

namespace ravik {

FunctionMissing::FunctionMissing(const QString& library, const QString& function)
    : Error(QString("Knižnica %1 nemá funkciu %2.").arg(library, function)), function(function) {}

SharedLibrary::SharedLibrary(const QString& path) : path_(path) {
    // Its functions are resolved now, so a missing one is found before any of them is called.
    void* handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw LibraryMissing(QString("Knižnicu %1 nemožno načítať: %2")
                                 .arg(path, QString::fromLocal8Bit(dlerror())));
    handle_ = std::shared_ptr<void>(handle, [](void* open) { dlclose(open); });
}

void* SharedLibrary::address(const char* name) const {
    dlerror();
    void* found = dlsym(handle_.get(), name);
    if (!found)
        throw FunctionMissing(path_, name);
    return found;
}

}  // namespace ravik
