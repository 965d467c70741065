#!/usr/bin/python3
"""Fails on any write to the disk, start of a program or look at the current folder outside
platform/os.

Only platform/os meets the system: code above it writes no file itself, starts no program, hands
nothing to the desktop and never reads the process's current folder. Reading a file, or Qt's
resources, stays as it is. The few places where a library must open a path itself, or where a
writer fills memory only, are named below with the reason.

Usage: scripts/writes.py [--self-test]
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ALLOWED = "src/platform/os/"

# Each form of a write, with samples of it that the self-test plants.
FORMS = {
    "QSaveFile": (r"\bQSaveFile\b", ["QSaveFile file(path);"]),
    "QSettings": (r"\bQSettings\b", ["QSettings settings(path, QSettings::IniFormat);"]),
    "an open mode that writes": (
        r"\bQ\w+(::\w+)*::(WriteOnly|Append|ReadWrite|Truncate|NewOnly)\b",
        ["file.open(QIODevice::WriteOnly);", "file.open(QIODevice::Append);",
         "file.open(QIODevice::ReadWrite);", "file.open(QFile::WriteOnly);",
         "file.open(QIODeviceBase::WriteOnly);"]),
    "a file stream that writes": (r"\b(std::)?(basic_|w)?o?fstream\b(?!>)",
                                  ["std::ofstream out(path);", "std::fstream both(path);"]),
    "the C library's fopen": (r"(?<![\w.>])(fopen|freopen|fdopen)(64)?\s*\(",
                              ['FILE* file = fopen(name, "w");']),
    "the system's open": (
        r"(?<![\w>.])::(open|openat|creat)(64)?\s*\(|\bO_(CREAT|WRONLY|RDWR|TRUNC|APPEND)\b",
        ["const int descriptor = ::open(name, flags);", "open(name, O_CREAT | O_WRONLY, 0600);"]),
    "a temporary file or folder": (
        r"\bQTemporary(File|Dir)\b|\b(mkstemps?|mkdtemp|tmpfile|tmpnam)\s*\(",
        ["QTemporaryFile file;", "const QTemporaryDir folder;", "mkstemp(name);"]),
    "QFile's own changes": (
        r"\bQFile::(copy|rename|remove|link|resize|setPermissions|moveToTrash)\b"
        r"|\b(moveToTrash|setPermissions|setFileTime)\s*\(",
        ["QFile::copy(from, to);", "QFile::rename(from, to);", "QFile::remove(path);",
         "file.moveToTrash();", "file.setPermissions(QFile::ReadOwner);"]),
    "a folder made or removed": (r"\b(mkpath|mkdir|rmdir|rmpath|removeRecursively)\s*\(",
                                 ['QDir(root).mkpath("tmp");', 'QDir(root).rmdir("tmp");',
                                  "QDir(path).removeRecursively();", "mkdir(name, 0700);"]),
    "QLockFile": (r"\bQLockFile\b", ["QLockFile lock(path);"]),
    "a picture saved": (
        r"\bQ(Image|Pixmap|Picture)::save\b|\bQImageWriter\b"
        r"|\b(grab|grabWindow|toImage|picture|image|pixmap)\w*(\(\))?\.save\s*\(\s*[^)\s]",
        ['image.save(path, "PNG");', "window.grab().save(path);",
         "&QImage::save;", "QImageWriter writer(path);"]),
    "a printer or PDF writer given a file": (r"\bQPdfWriter\b|\bsetOutputFileName\s*\(",
                                             ["QPdfWriter writer(path);",
                                              "printer.setOutputFileName(path);"]),
    "the current folder": (
        r"\bQDir::(current|currentPath|setCurrent)\b|\bQDir\s*\(\s*\)|\bQDir\s*\(\s*\"\.?\"\s*\)"
        r"|\bcurrent_path\b|\b(getcwd|getwd|get_current_dir_name|chdir|fchdir)\s*\(",
        ["const QString here = QDir::currentPath();", "QDir::current().filePath(name);",
         "QDir::setCurrent(folder);", "QDir().absoluteFilePath(name);",
         "getcwd(buffer, sizeof buffer);", "current_path();"]),
    "the standard library's files": (r"\bstd::filesystem\b|#\s*include\s*<filesystem>",
                                     ["std::filesystem::current_path();",
                                      "std::filesystem::remove(path);", "#include <filesystem>"]),
    "a program started": (
        r"\bQProcess\b(?!::splitCommand\b|>)|(?<![\w.>:])(system|popen)\s*\("
        r"|(?<![\w:])(::|std::)system\s*\(|\b(execl|execlp|execle|execv|execvp|execve|fork|vfork"
        r"|posix_spawnp?)\s*\(",
        ['QProcess::startDetached("xdg-open", {path});', "QProcess lp;", 'std::system("lp");',
         'popen("lp", "w");', "execvp(argv[0], argv);", "const pid_t child = fork();"]),
    "a file handed to the desktop": (r"\bQDesktopServices\b(?!>)",
                                     ["QDesktopServices::openUrl(QUrl::fromLocalFile(path));"]),
    "a library that opens a path itself": (
        r"\b(sqlite3_open\w*|zip_open|zip_source_file)\s*\(",
        ["sqlite3_open_v2(name, &handle, flags, nullptr);", "zip_open(name, ZIP_CREATE, &error);"]),
}

# The named exceptions: a file, the form that it may use, and why.
EXCEPTIONS = {
    ("src/platform/store/sqlite.cpp", "a library that opens a path itself"):
        "SQLite opens, writes and locks its database file itself",
    ("src/platform/archive/zip.cpp", "a library that opens a path itself"):
        "libzip reads an archive by its path, and writes one into an AtomicFile's temporary file",
    ("src/platform/serial/system_port.cpp", "an open mode that writes"):
        "a serial port is a device that is read and written, not a file",
    ("src/platform/report/document.cpp", "an open mode that writes"):
        "the PDF is written into memory, and from there by write_file",
    ("src/platform/report/document.cpp", "a printer or PDF writer given a file"):
        "the PDF writer is given a buffer in memory, never a file",
    ("src/hlavna/attachments.cpp", "a picture saved"):
        "the window's picture is saved into a buffer in memory, which goes to the database",
}

COMMENT = re.compile(r"//.*$|/\*.*?\*/")


def violations(files):
    """`files` maps a path under src/ to its text."""
    found = []
    for path, text in sorted(files.items()):
        if not path.endswith((".cpp", ".h")) or path.startswith(ALLOWED):
            continue
        for line_number, line in enumerate(text.splitlines(), 1):
            code = COMMENT.sub("", line)
            for form, (pattern, _) in FORMS.items():
                if (path, form) not in EXCEPTIONS and re.search(pattern, code):
                    found.append(f"{path}:{line_number}: {form}: {line.strip()}")
    return found


def unused_exceptions(files):
    """An exception whose file no longer uses its form would hide the next one."""
    return [f"{path}: no longer uses {form}; drop its exception"
            for (path, form) in EXCEPTIONS
            if not any(re.search(FORMS[form][0], COMMENT.sub("", line))
                       for line in files.get(path, "").splitlines())]


def tree():
    return {str(path.relative_to(ROOT)): path.read_text(encoding="utf-8")
            for path in (ROOT / "src").rglob("*") if path.is_file()}


def self_test():
    """Each form is caught above platform/os and in the platform's other folders, and the forms
    that only look alike are not."""
    failed = []
    above = ["src/print/a.cpp"] + [f"src/platform/{folder}/a.cpp"
                                  for folder in ("archive", "dbf", "net", "report", "store")]
    for form, (_, samples) in FORMS.items():
        for sample in samples:
            for path in above:
                if not violations({path: "void f() {\n    " + sample + "\n}\n"}):
                    failed.append(f"not caught: {form}, {sample} in {path}")
            if violations({ALLOWED + "a.cpp": sample}):
                failed.append(f"refused in platform/os: {form}, {sample}")
    exception = next(iter(EXCEPTIONS))
    if not violations({exception[0]: FORMS["QLockFile"][1][0]}):
        failed.append(f"not caught: another form in {exception[0]}, which has an exception")
    fine = {"src/print/a.cpp": "\n".join([
        '#include <QProcess>', '#include <QDesktopServices>',
        'const QStringList words = QProcess::splitCommand(line);',
        'QFile file(path); file.open(QIODevice::ReadOnly);', 'std::ifstream in(path);',
        'painter.save();', 'table.save(conversion(), "doklady");',
        'Value FormRegistry::open(const QString& name);', 'key_ = SecretKey::open(path);',
        'QRandomGenerator::system()->bounded(9);', 'zip_fopen_index(zip, 0, 0);',
        'return QDir::tempPath();  // Not QDir::currentPath().'])}
    failed += [f"refused: {v}" for v in violations(fine)]
    return failed


def main():
    files = tree()
    found = self_test() if "--self-test" in sys.argv[1:] else []
    found += violations(files) + unused_exceptions(files)
    for line in found:
        print(line)
    if found:
        print("Files are written, programs started and the current folder read only through "
              "platform/os.", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
