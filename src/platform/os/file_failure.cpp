/*
 * Turns an `errno` code into a `FileError` whose message joins the action, the path and a Slovak
 * reason; codes without a wording here get Qt's text.
 */
#include "platform/os/file_failure.h"

namespace ravik {
namespace {

QString reason_of(int code) {
    switch (code) {
    case ENOENT:
    case ENOTDIR: return "cesta neexistuje";
    case EACCES:
    case EPERM: return "prístup je zakázaný";
    case EROFS: return "disk je len na čítanie";
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "na disku nie je dosť miesta";
    case EISDIR: return "nie je to obyčajný súbor";
    case EEXIST: return "taký súbor už existuje";
    case ENAMETOOLONG: return "názov je príliš dlhý";
    case EIO: return "chyba disku";
    default: return qt_error_string(code);
    }
}

}  // namespace

FileError file_failure(const char* action, const QString& path, int code) {
    // The reason is joined after `arg`, so a percent sign in it stays as it is.
    return FileError(QString(action).arg(path) + ": " + reason_of(code) + '.');
}

}  // namespace ravik
