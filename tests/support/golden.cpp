/*
 * Golden files are found under the folder that the KORVALA_TEST_DATA macro names. matchesGolden
 * either rewrites the file from the actual bytes, when KORVALA_UPDATE_GOLDEN is set, or compares
 * the two and reports where they first differ.
 */
#include "support/golden.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

QString testDataPath(const QString& relative)
{
    return QStringLiteral(KORVALA_TEST_DATA) + "/" + relative;
}

::testing::AssertionResult matchesGolden(const QByteArray& actual, const QString& goldenRelative)
{
    const QString path = testDataPath(goldenRelative);
    // Setting the variable to any value, even 0, turns on rewriting, and the test then passes
    // without comparing.
    if (qEnvironmentVariableIsSet("KORVALA_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(actual) != actual.size())
            return ::testing::AssertionFailure() << "cannot write golden file " << path.toStdString();
        return ::testing::AssertionSuccess();
    }
    if (!QFileInfo::exists(path))
        return ::testing::AssertionFailure() << "golden file missing: " << path.toStdString()
                                             << " (run with KORVALA_UPDATE_GOLDEN=1 to create it)";
    const QByteArray expected = readFile(path);
    if (expected == actual)
        return ::testing::AssertionSuccess();
    // i stops at the first differing byte, or at the shorter length when one is a prefix of the
    // other: expected "abc" and actual "abd" give 2.
    qsizetype i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i])
        ++i;
    return ::testing::AssertionFailure()
           << "differs from " << path.toStdString() << " at byte " << i << " (expected "
           << expected.size() << " bytes, got " << actual.size() << ")\n--- got ---\n"
           << actual.left(2000).toStdString();
}

} // namespace testsupport
