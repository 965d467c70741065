#include "harness.h"

#include "platform/os/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace ravik::fuzz {
namespace {

QTemporaryDir& folder() {
    static QTemporaryDir made(QDir::tempPath() + "/ravik-fuzz-XXXXXX");
    return made;
}

/// With RAVIK_FUZZ_SEEDS set to a folder, the harness writes its seeds there and ends.
void write_seeds(const QString& target) {
    QDir().mkpath(target);
    QDir().mkpath(scratch());
    int number = 0;
    for (const QByteArray& seed : seeds())
        write_file(QString("%1/seed-%2").arg(target).arg(++number, 3, 10, QChar('0')), seed);
    std::fprintf(stderr, "%d seeds written\n", number);
    std::fflush(stderr);
    std::_Exit(0);
}

}  // namespace

QString scratch() {
    return folder().path() + "/work";
}

QString scratch_file(const QString& name, const QByteArray& bytes) {
    const QString path = scratch() + '/' + name;
    write_file(path, bytes);
    return path;
}

QByteArray read_scratch(const QString& name) {
    return read_file(scratch() + '/' + name);
}

void must(bool condition, const char* what, const QString& detail) {
    if (condition)
        return;
    std::fprintf(stderr, "Broken: %s %s\n", what, qPrintable(detail));
    std::abort();
}

}  // namespace ravik::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // It lives as long as the process: Qt must not be torn down under the last input.
    if (!QCoreApplication::instance())
        new QCoreApplication(*argc, *argv);
    if (const QByteArray target = qgetenv("RAVIK_FUZZ_SEEDS"); !target.isEmpty())
        ravik::fuzz::write_seeds(QString::fromLocal8Bit(target));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    using namespace ravik::fuzz;
    QDir(scratch()).removeRecursively();
    QDir().mkpath(scratch());
    try {
        take(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const ravik::Error&) {  // The reader refused the input, as it should.
    }
    return 0;
}
