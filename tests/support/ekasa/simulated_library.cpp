#include "support/ekasa/simulated_library.h"

#include <QFile>

namespace ravik {
namespace {

QString copied(const TempFolder& folder, const char* maker, const QString& file_name) {
    const QString source = QString(SIMULATORS_FOLDER) + "/lib" + maker + "_simulator.so";
    const QString target = folder / file_name;
    if (!QFile::copy(source, target))
        throw Error("The simulated library " + source + " cannot be copied.");
    return target;
}

}  // namespace

SimulatedLibrary::SimulatedLibrary(const char* maker, const QString& file_name)
    : path_(copied(folder, maker, file_name)), library_(path_),
      device_(library_.function<SimulatedRegister*()>("simulated_register")()) {}

}  // namespace ravik
