#pragma once
// A custom test as its dialog edits it, without the widgets: the fields and
// their defaults, which controls are enabled, the validation, and saving it
// as the next free "Text" + n of a folder.
#include <QDateTime>
#include <QString>

namespace typing_test {

class TtypingTest;

enum class SpeedType { Net, Gross };

struct CustomTestFields {
    QString name = QStringLiteral("A Typing Exam");
    QString author = QStringLiteral("Korvala");
    int minWpm = 25;          // 0..200
    int minAccuracy = 95;     // 1..100
    int timeLimit = 5;        // minutes, 1..60
    bool noTimeLimit = false;
    bool passLimits = false;
    bool lockTime = false;
    bool official = true;     // the whole text must be typed
    SpeedType speedType = SpeedType::Net;
    bool preventBackspace = false;
    bool hideResults = false;
    QString text;
    // Written as "Copyright" and "CopyrightUnicode" when not empty.
    QString copyright;
};

// The ranges of the dialog's number fields.
constexpr int kMinWpmLowest = 0, kMinWpmHighest = 200;
constexpr int kAccuracyLowest = 1, kAccuracyHighest = 100;
constexpr int kTimeLimitLowest = 1, kTimeLimitHighest = 60;
// A test text needs at least this many characters.
constexpr int kShortestTestText = 20;

struct CustomTestEnables {
    bool passLimitControls = false;   // minimum WPM, accuracy, speed type
    bool timeLimitControls = true;    // time limit and its lock
};
CustomTestEnables enablesFor(const CustomTestFields& fields);

// The label beside the minimum: the minimum x 5 and " kpm".
QString kpmLabel(int minWpm);

// The message of the first rule the fields break; empty when they pass.
QString validateCustomTest(const CustomTestFields& fields);

// Writes the definition keys of the fields into an open settings object
// (not saved): names, author, switches, time, criteria, "encode", "dateAdded"
// and "userAdded".
void writeDefinitionKeys(TtypingTest& test, const CustomTestFields& fields, const QDateTime& now,
                         const QString& userAdded);

// Reads a library test back into the fields (its text from the .exm); false
// with the reason in *message.
bool fieldsFromTest(TtypingTest& test, CustomTestFields* fields, QString* message);

struct SavedTest {
    bool ok = false;
    QString baseName;   // "Text" + n
    QString message;    // when not ok
};

// Saves the fields as a new test in the folder: "Text" + n, n = the number of
// "text*.exm" files + 1, raised while that name exists. The text file is
// created exclusively, so two tests saved at once never share a name; the
// next n is tried when the name was taken meanwhile.
SavedTest saveCustomTest(const CustomTestFields& fields, const QString& folder, const QDateTime& now);

// The file name an exported pack is offered under, without ".zip": spaces
// become "_", only ASCII letters, digits, "-" and "_" stay, at most 30
// characters, "TypingTest" when nothing is left.
QString safePackName(const QString& name);

// The duration shown in the chooser's list ("5 minutes", "45", "abc"): the
// number before the first space, 0 when there is none, limited to 0..200.
int parseTestDuration(const QString& shown);

// The date-time text stored as "dateAdded"; it sorts as the times do.
QString dateAddedText(const QDateTime& when);

} // namespace typing_test
