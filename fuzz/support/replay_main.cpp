// The fuzz target as a plain program: replays every file named on the
// command line, and every file of every folder named there, through
// LLVMFuzzerTestOneInput. ctest runs it over the checked-in corpus in the
// normal and the sanitizer build, where no libFuzzer is linked. A fault the
// sanitizers find aborts the program; an input that hangs meets ctest's timeout.
#include "fuzz_input.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    fuzz::prepareProcess();
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const QFileInfo info(arg);
        if (info.isDir()) {
            for (const QFileInfo& f : QDir(arg).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
                files << f.filePath();
        } else {
            files << arg;
        }
    }
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: %s FILE|FOLDER...  (no input found)\n", argv[0]);
        return 2;
    }
    for (const QString& path : std::as_const(files)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        std::fprintf(stderr, "replay %s (%lld bytes)\n", qPrintable(path), static_cast<long long>(bytes.size()));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    }
    std::printf("%lld inputs replayed, %d message boxes\n", static_cast<long long>(files.size()), fuzz::messageCount());
    return 0;
}
