// A typing-test pack (a ZIP archive) imported into an empty folder: entry
// names, sizes and contents all come from the input.
#include "support/fuzz_input.h"

#include "typing_test/test_pack.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::prepareProcess();
    const QString zip = fuzz::writeInput(data, size, QStringLiteral("pack.zip"));
    QDir target(fuzz::scratchFolder() + QStringLiteral("/target"));
    target.removeRecursively();
    QDir().mkpath(target.path());
    QString message;
    // A fixed moment: the same input always gives the same files.
    typing_test::ImportPack(zip, target.path(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), &message);
    return 0;
}
