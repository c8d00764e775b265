/*
 * Turns a custom typing test's fields into files and reads them back. validateCustomTest checks
 * the fields. saveCustomTest writes the text file first and then the definition, filling its keys
 * through writeDefinitionKeys, and removes the new file again if the definition fails.
 * fieldsFromTest reads a definition's keys and its text back into fields. The definition keeps at
 * most one speed minimum: net in MinSpeed, gross in MinGrossSpeed. A Time of "0" means no limit,
 * and fieldsFromTest reads both rules back the same way.
 */
#include "typing_test/custom_test.h"

#include "typing_test/test_text.h"
#include "typing_test/typing_test.h"

#include <QDir>
#include <QFileInfo>

namespace typing_test {

namespace {

// Booleans are stored as "1" and "0", the form fieldsFromTest compares with "1".
QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

int textFileCount(const QString& folder)
{
    return int(QDir(folder).entryList({QStringLiteral("text*.exm")}, QDir::Files).size());
}

QString cannotCreateMessage(const QString& folder, const QString& reason)
{
    return QStringLiteral("Cannot create the new Typing Test file.\n\n"
                          "The folder %1 cannot be written by this user (%2).\n\n"
                          "Ask the administrator to make the folder writable for you, or to name another "
                          "custom-story folder in the policy settings.")
        .arg(QDir::toNativeSeparators(folder), reason);
}

} // namespace

CustomTestEnables enablesFor(const CustomTestFields& fields)
{
    // The time limit is enabled only while a limit is chosen.
    return {fields.passLimits, !fields.noTimeLimit};
}

// Five keystrokes per word, e.g. 40 WPM gives "200 kpm".
QString kpmLabel(int minWpm) { return QString::number(minWpm * 5) + QStringLiteral(" kpm"); }

QString validateCustomTest(const CustomTestFields& fields)
{
    // Checks run in order and the first failure's message is returned; an empty string means the
    // fields are valid.
    if (fields.name.trimmed().isEmpty())
        return QStringLiteral("Please enter a test name.");
    const QString text = fields.text.trimmed();
    if (text.isEmpty())
        return QStringLiteral("Please enter some text for the typing test.");
    // Length is taken after trimming, so surrounding blanks do not count.
    if (text.size() < kShortestTestText)
        return QStringLiteral("Test text must be at least 20 characters long.");
    // Speed and accuracy are checked only when pass limits are on.
    if (fields.passLimits) {
        if (fields.minWpm <= 0)
            return QStringLiteral("Minimum WPM must be greater than 0.");
        if (fields.minAccuracy < kAccuracyLowest || fields.minAccuracy > kAccuracyHighest)
            return QStringLiteral("Minimum accuracy must be between 1 and 100 percent.");
    }
    if (!fields.noTimeLimit && fields.timeLimit <= 0)
        return QStringLiteral("Time limit must be greater than 0 minutes or select \"No time limit\".");
    return {};
}

QString dateAddedText(const QDateTime& when) { return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

void writeDefinitionKeys(TtypingTest& test, const CustomTestFields& fields, const QDateTime& now,
                         const QString& userAdded)
{
    const QString name = fields.name.trimmed();
    test.SetSettingUnicode(QStringLiteral("NameUnicode"), name);
    // The name is stored twice, as code-page text and as Unicode.
    test.SetSetting(QStringLiteral("Name"), codePageText(name));
    test.SetSetting(QStringLiteral("author"), codePageText(fields.author));
    if (!fields.copyright.isEmpty()) {
        test.SetSetting(QStringLiteral("Copyright"), codePageText(fields.copyright));
        test.SetSettingUnicode(QStringLiteral("CopyrightUnicode"), fields.copyright);
    }
    test.SetSetting(QStringLiteral("PreventBackspace"), flag(fields.preventBackspace));
    test.SetSetting(QStringLiteral("HideResults"), flag(fields.hideResults));
    // No limit is written as Time "0", with Time.locked forced to "0".
    test.SetSetting(QStringLiteral("Time"), fields.noTimeLimit ? QStringLiteral("0") : QString::number(fields.timeLimit));
    test.SetSetting(QStringLiteral("Time.locked"), fields.noTimeLimit ? QStringLiteral("0") : flag(fields.lockTime));
    test.SetSetting(QStringLiteral("mustTypeAll"), flag(fields.official));
    // An empty value removes the key: a test has at most one speed minimum.
    const bool net = fields.speedType == SpeedType::Net;
    test.SetSetting(QStringLiteral("MinAccuracy"), fields.passLimits ? QString::number(fields.minAccuracy) : QString());
    // For example, net with 30 writes MinSpeed "30" and clears MinGrossSpeed; gross does the
    // reverse.
    test.SetSetting(QStringLiteral("MinSpeed"), fields.passLimits && net ? QString::number(fields.minWpm) : QString());
    test.SetSetting(QStringLiteral("MinGrossSpeed"),
                    fields.passLimits && !net ? QString::number(fields.minWpm) : QString());
    test.SetSetting(QStringLiteral("encode"), QStringLiteral("utf8"));
    test.SetSetting(QStringLiteral("dateAdded"), dateAddedText(now));
    test.SetSetting(QStringLiteral("userAdded"), userAdded);
}

bool fieldsFromTest(TtypingTest& test, CustomTestFields* fields, QString* message)
{
    CustomTestFields f;
    f.name = test.displayName();
    f.author = test.value(QStringLiteral("author"));
    f.copyright = test.copyrightLine();
    f.preventBackspace = test.value(QStringLiteral("PreventBackspace")) == QLatin1String("1");
    f.hideResults = test.value(QStringLiteral("HideResults")) == QLatin1String("1");
    const int time = test.value(QStringLiteral("Time")).toInt();
    // A missing, non-numeric or non-positive Time means no limit, and timeLimit keeps its default.
    f.noTimeLimit = time <= 0;
    if (time > 0)
        f.timeLimit = time;
    f.lockTime = test.value(QStringLiteral("Time.locked")) == QLatin1String("1");
    f.official = test.value(QStringLiteral("mustTypeAll")) == QLatin1String("1");
    const QString accuracy = test.value(QStringLiteral("MinAccuracy"));
    const QString net = test.value(QStringLiteral("MinSpeed"));
    const QString gross = test.value(QStringLiteral("MinGrossSpeed"));
    // Pass limits count as on when any one of the three keys is present.
    f.passLimits = !accuracy.isEmpty() || !net.isEmpty() || !gross.isEmpty();
    if (!accuracy.isEmpty())
        f.minAccuracy = accuracy.toInt();
    // Gross is taken only without a net minimum; with both, net wins and speedType keeps its
    // default.
    if (!gross.isEmpty() && net.isEmpty()) {
        f.speedType = SpeedType::Gross;
        f.minWpm = gross.toInt();
    } else if (!net.isEmpty()) {
        f.minWpm = net.toInt();
    }
    QString reason;
    const QString textFile = test.textFileName(&reason);
    // On failure fields is left untouched.
    if (textFile.isEmpty() || !readTestText(textFile, &f.text, &reason)) {
        if (message)
            *message = QStringLiteral("The text of the test %1 cannot be read: %2").arg(test.Filename, reason);
        return false;
    }
    *fields = f;
    return true;
}

SavedTest saveCustomTest(const CustomTestFields& fields, const QString& folder, const QDateTime& now)
{
    SavedTest saved;
    const QString text = normaliseTestText(fields.text);
    // Numbering starts after the existing text files, e.g. three of them make the candidate for k
    // = 0 "Text4".
    const int first = textFileCount(folder) + 1;
    QString reason;
    if (!createTestTextFile(
            folder, [first](int k) { return QStringLiteral("Text") + QString::number(first + k); }, testTextBytes(text),
            &saved.baseName, &reason)) {
        saved.message = cannotCreateMessage(folder, reason);
        return saved;
    }
    const auto fill = [&](TtypingTest& test) { writeDefinitionKeys(test, fields, now, QStringLiteral("KVPro")); };
    // If the definition cannot be written, the file just created under the new base name is
    // removed.
    if (!writeNewDefinition(folder, saved.baseName, fill, &reason)) {
        QFile::remove(joinFolder(folder, saved.baseName + QStringLiteral(".exm")));
        saved.message = cannotCreateMessage(folder, reason);
        return saved;
    }
    saved.ok = true;
    return saved;
}

QString safePackName(const QString& name)
{
    QString safe;
    for (const QChar c : name.trimmed()) {
        // Spaces become underscores and other characters outside A–Z, a–z, 0–9, "-" and "_" are
        // dropped, e.g. "My test #1" gives "My_test_1".
        const QChar k = c == u' ' ? QChar(u'_') : c;
        const char16_t u = k.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '_')
            safe += k;
    }
    // The result is cut to 30 characters; an empty result becomes "TypingTest".
    safe.truncate(30);
    return safe.isEmpty() ? QStringLiteral("TypingTest") : safe;
}

int parseTestDuration(const QString& shown)
{
    const QString trimmed = shown.trimmed();
    const qsizetype space = trimmed.indexOf(u' ');
    bool ok = false;
    // Only the leading number before the first space is read, e.g. "15 minutes" gives 15 and "250
    // min" is clamped to 200; text without a number gives 0.
    const int minutes = (space < 0 ? trimmed : trimmed.left(space)).trimmed().toInt(&ok);
    return ok ? std::clamp(minutes, 0, 200) : 0;
}

} // namespace typing_test
