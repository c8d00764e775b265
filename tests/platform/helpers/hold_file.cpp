// korvala_hold_file PATH ACCESS SHARE [DISPOSITION]
//   ACCESS       read | write | readwrite
//   SHARE        exclusive | denywrite | denyread | shareall
//   DISPOSITION  openexisting (default) | openalways | createalways
// Opens PATH through SharedFile, prints "held" (or the failed outcome:
// "notfound", "locked", "refused") on standard output, then keeps the file
// open until a line arrives on standard input or standard input closes.
// Tests use it to hold a file from a second process.
#include "platform/shared_file.h"

#include <QHash>
#include <QString>

#include <cstdio>

using namespace platform;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: korvala_hold_file PATH read|write|readwrite "
                         "exclusive|denywrite|denyread|shareall [openexisting|openalways|createalways]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || argc > 5)
        return usage();
    const QHash<QString, FileAccess> accesses{
        {QStringLiteral("read"), FileAccess::Read},
        {QStringLiteral("write"), FileAccess::Write},
        {QStringLiteral("readwrite"), FileAccess::ReadWrite},
    };
    const QHash<QString, FileShare> shares{
        {QStringLiteral("exclusive"), FileShare::Exclusive},
        {QStringLiteral("denywrite"), FileShare::DenyWrite},
        {QStringLiteral("denyread"), FileShare::DenyRead},
        {QStringLiteral("shareall"), FileShare::ShareAll},
    };
    const QHash<QString, FileDisposition> dispositions{
        {QStringLiteral("openexisting"), FileDisposition::OpenExisting},
        {QStringLiteral("openalways"), FileDisposition::OpenAlways},
        {QStringLiteral("createalways"), FileDisposition::CreateAlways},
    };
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString access = QString::fromLatin1(argv[2]).toLower();
    const QString share = QString::fromLatin1(argv[3]).toLower();
    const QString disposition = argc == 5 ? QString::fromLatin1(argv[4]).toLower() : QStringLiteral("openexisting");
    if (!accesses.contains(access) || !shares.contains(share) || !dispositions.contains(disposition))
        return usage();

    SharedFile file;
    const OpenOutcome outcome = file.open(path, accesses[access], shares[share], dispositions[disposition]);
    switch (outcome) {
    case OpenOutcome::Ok: std::puts("held"); break;
    case OpenOutcome::NotFound: std::puts("notfound"); break;
    case OpenOutcome::Locked: std::puts("locked"); break;
    case OpenOutcome::Refused: std::puts("refused"); break;
    }
    std::fflush(stdout);
    if (outcome != OpenOutcome::Ok)
        return 1;
    // Hold until told to let go: one line, or the end of standard input.
    char line[64];
    (void)std::fgets(line, sizeof line, stdin);
    file.close();
    return 0;
}
