// The English language file that ships with the programs: its format, and
// that it holds every text number the sources look up.
#include "platform/services.h"
#include "settings/localize.h"
#include "support/cli_runner.h"
#include "support/platform/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString installFolder()
{
    // Adjacent string literals join at compile time, so this is the source tree's data/install
    // folder. The tests read the shipped files there rather than copies.
    return QStringLiteral(KORVALA_SOURCE_DIR "/data/install");
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array. The callers' ASSERT_FALSE(isEmpty())
    // checks turn that into a clear failure instead of a vacuous pass.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ids and texts of a language file, read independently of TLocalize.
QMap<int, QByteArray> idsOf(const QByteArray& bytes)
{
    QMap<int, QByteArray> ids;
    for (const QByteArray& line : bytes.split('\n')) {
        // Splitting on '\n' leaves the CR of a CR LF line in place, so "1=Korvala\r" would
        // otherwise yield the text "Korvala\r".
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        const int eq = l.indexOf('=');
        // indexOf returns -1 when there is no '=', and 0 when '=' is the first character. The eq
        // <= 0 test drops both, along with empty lines and lines starting with '/'.
        if (l.isEmpty() || l.startsWith('/') || eq <= 0)
            continue;
        bool ok = false;
        // Ids that do not parse, such as "x" or "4b", leave ok false, and their lines are dropped.
        const int id = l.left(eq).toInt(&ok);
        if (ok)
            ids.insert(id, l.mid(eq + 1));
    }
    return ids;
}

// Text numbers that code passes to the lookups .T(n), ->xS(n), .PT(n), .P(n),
// TWithCRLF(n, ...) and languageText(n), as a literal or as a named constant
// defined with a literal ("constexpr int kTextTime = 130;", or an enumerator).
struct TextUse {
    // The source path, extended with " via <constant>" when the id came from a named constant.
    // Failure messages then point at both.
    QString where;
    int id;
};

using Constants = QMap<QString, int>;

void collectConstants(const QString& source, Constants& constants)
{
    // Matches a name starting with "k", then "=", digits, and one of , ; or }. This covers
    // "kTextTime = 130;" as well as enumerators such as "kTextLetters = 12," and "kOther = 4 }". A
    // name defined twice keeps the last value inserted.
    static const QRegularExpression definition(QStringLiteral(R"(\b(k\w+)\s*=\s*(\d+)\s*[,;}])"));
    for (const auto& m : definition.globalMatch(source))
        constants.insert(m.captured(1), m.captured(2).toInt());
}

QList<TextUse> textUsesIn(const QString& source, const QString& where, const Constants& constants = {})
{
    static const QRegularExpression single(QStringLiteral(
        R"((?:(?:\.|->)\s*(?:T|xS|PT|P)|\blanguageText)\s*\(\s*(?:\w+::)*(\w+)\s*\))"));
    static const QRegularExpression list(QStringLiteral(R"(\bTWithCRLF\s*\(\s*((?:-?\d+\s*,\s*)*-?\d+)\s*\))"));
    QList<TextUse> uses;
    for (const auto& m : single.globalMatch(source)) {
        bool literal = false;
        // toInt succeeds only for a digit string. Any other capture is treated as a constant name,
        // and unknown names such as kUnknown or x are dropped without a report.
        const int id = m.captured(1).toInt(&literal);
        if (literal)
            uses.append({where, id});
        else if (constants.contains(m.captured(1)))
            uses.append({where + QStringLiteral(" via ") + m.captured(1), constants.value(m.captured(1))});
    }
    // This loop runs after the single-argument loop, so TWithCRLF ids always come last in the
    // list, whatever their place in the source.
    for (const auto& m : list.globalMatch(source))
        for (const QString& n : m.captured(1).split(u','))
            if (n.trimmed() != QLatin1String("-1"))
                uses.append({where, n.trimmed().toInt()});
    return uses;
}

TEST(LanguageFile, ScannerFindsLookups)
{
    const QString code = QStringLiteral(
        "constexpr int kTextTime = 130;\n"
        "enum { kTextLetters = 12, kOther = 4 };\n"
        "a = localize().T(kTextTime); b = texts->xS( 2 ); c = t.PT(17) + t.P(18);\n"
        "d = t.TWithCRLF(361, -1, 362); e = toolbox::languageText(toolbox::kTextLetters);\n"
        "f = T(x); g = t.T(kUnknown); h = QString::number(5); i = t.Tx(9); j = t.T(kFirst + n);");
    Constants constants;
    collectConstants(code, constants);
    QList<int> ids;
    for (const TextUse& use : textUsesIn(code, QStringLiteral("sample"), constants))
        ids << use.id;
    // The single lookups come first in source order (130, 2, 17, 18, 12), then the TWithCRLF ids
    // (361, 362). That holds even though languageText(12) follows TWithCRLF on the same line.
    EXPECT_EQ(ids, (QList<int>{130, 2, 17, 18, 12, 361, 362}));
}

TEST(LanguageFile, HoldsEveryTextTheSourcesUse)
{
    const QMap<int, QByteArray> ids = idsOf(readBytes(installFolder() + QStringLiteral("/language.eng")));
    ASSERT_FALSE(ids.isEmpty());
    QMap<QString, QString> sources;
    // Every .cpp and .h file below src is scanned, in all subfolders.
    QDirIterator it(QStringLiteral(KORVALA_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        sources.insert(path, QString::fromUtf8(readBytes(path)));
    }
    // Constants are looked up across all sources: a header may define what a
    // source file passes.
    Constants constants;
    for (const QString& source : std::as_const(sources))
        collectConstants(source, constants);
    QStringList missing;
    int found = 0;
    for (auto source = sources.cbegin(); source != sources.cend(); ++source) {
        for (const TextUse& use : textUsesIn(source.value(), source.key(), constants)) {
            ++found;
            if (!ids.contains(use.id))
                missing << QStringLiteral("%1 (%2)").arg(use.id).arg(use.where);
        }
    }
    // Without this check, a regex that stopped matching would leave missing empty and let the test
    // pass.
    EXPECT_GT(found, 0) << "the scan found no lookups at all";
    EXPECT_TRUE(missing.isEmpty()) << "text numbers missing from language.eng:\n"
                                   << missing.join(u'\n').toStdString();
}

TEST(LanguageFile, IsStoredInTheProgramsFormat)
{
    const QByteArray bytes = readBytes(installFolder() + QStringLiteral("/language.eng"));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Equal counts mean every '\n' is preceded by '\r'. The next check adds that every '\r' is
    // followed by '\n'.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));    // CR LF only
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\r'));

    // Unique ids, and the last line holds the highest.
    QList<int> order;
    // Unlike idsOf, this keeps every numbered line in file order, duplicates included. The
    // trailing CR does no harm, because only the part before '=' is parsed.
    for (const QByteArray& line : bytes.split('\n')) {
        const int eq = line.indexOf('=');
        bool ok = false;
        const int id = eq > 0 && !line.startsWith('/') ? line.left(eq).toInt(&ok) : -1;
        if (ok)
            order << id;
    }
    const QMap<int, QByteArray> ids = idsOf(bytes);
    // Duplicate ids collapse into one map key, so a longer order list means some id occurs twice.
    EXPECT_EQ(order.size(), ids.size()) << "duplicate ids";
    // QMap keys are sorted, so lastKey() is the highest id. This requires the file's last numbered
    // line to carry it.
    EXPECT_EQ(order.last(), ids.lastKey());
    EXPECT_EQ(ids.value(0), QByteArray("language.eng"));
    EXPECT_EQ(ids.value(1), QByteArray("Korvala"));
    for (auto it = ids.begin(); it != ids.end(); ++it)
        EXPECT_FALSE(it.value().isEmpty()) << "text " << it.key() << " is empty";
}

TEST(LanguageFile, LoadsAsTheProgramsLoadIt)
{
    platform::ScriptedDialogs dialogs;
    platform::ScopedServices services;
    services->dialogs = &dialogs;
    settings::TLocalize texts(installFolder());
    // LoadAuto() with no arguments returns 0 when the language from KVLangs.ini loaded.
    EXPECT_EQ(texts.LoadAuto(), 0);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
    EXPECT_EQ(texts.currentLanguageCode(), QStringLiteral("ENG"));
    EXPECT_EQ(texts.languages(), QStringList{QStringLiteral("English=ENG")});
    EXPECT_EQ(texts.T(1), QStringLiteral("Korvala"));
    // The loaded texts keep their leading and trailing spaces.
    EXPECT_EQ(texts.T(124), QStringLiteral("Lesson "));
    EXPECT_EQ(texts.T(712), QStringLiteral(" / "));
    EXPECT_EQ(texts.xS(1), QStringLiteral("Korvala"));
}

TEST(LanguageFile, ListNamesEnglishAsDefault)
{
    // Compared byte for byte: the section header, the default language line, then one name=code
    // entry, each ending in CR LF.
    EXPECT_EQ(readBytes(installFolder() + QStringLiteral("/KVLangs.ini")),
              QByteArray("[Korvala languages]\r\nlanguage=ENG\r\nEnglish=ENG\r\n"));
}

TEST(LanguageFile, CliPrintsTextsByNumber)
{
    if (!testsupport::cliBuilt())
        GTEST_SKIP() << "coursewright-cli is not built";
    const testsupport::CliRun texts =
        testsupport::runCli({QStringLiteral("inspect"), QStringLiteral("lang"), QStringLiteral("--root"), installFolder(),
                             QStringLiteral("--code"), QStringLiteral("eng"), QStringLiteral("1"), QStringLiteral("124"),
                             QStringLiteral("2000")});
    EXPECT_EQ(texts.exitCode, 0) << texts.err.toStdString();
    // Each requested number prints on its own line. Id 2000 is not in the file and prints the
    // missing-string text, yet the exit code stays 0.
    EXPECT_EQ(texts.out, QStringLiteral("Korvala\nLesson \n(Localization error - string missing)\n"));

    // A non-numeric text number gives exit code 2.
    EXPECT_EQ(testsupport::runCli({QStringLiteral("inspect"), QStringLiteral("lang"), QStringLiteral("--root"),
                                   installFolder(), QStringLiteral("one")})
                  .exitCode,
              2);

    testsupport::TempDir empty;
    // A root folder with no language file gives exit code 1.
    EXPECT_EQ(testsupport::runCli({QStringLiteral("inspect"), QStringLiteral("lang"), QStringLiteral("--root"),
                                   empty.path(), QStringLiteral("1")})
                  .exitCode,
              1);
}

} // namespace
