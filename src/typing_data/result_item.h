#pragma once
// TResultItem: one drill, exercise, game or typing-test result as the user's
// settings file keeps it, one "Re" + number line of ";"-separated fields.
#include <QString>
#include <QStringView>
#include <optional>

namespace settings {
class TDynamicSettings;
}

namespace typing_data {

class TResultItem {
public:
    // Create(id): a reset record numbered `id`.
    explicit TResultItem(unsigned id = 0);

    // Every value empty or zero, DataFormat "STD", SubType "0"; UniqueID and
    // Event stay.
    void Reset();

    // Reads the record numbered AID: AID, or -3 (no settings or no value),
    // -1 (identification or Checked unreadable), -2 (a later required field
    // missing or not a number).
    int Load(unsigned AID, settings::TDynamicSettings* AFile);
    // Writes the record under AID; 1, or -1 when the settings refuse it.
    int Save(unsigned AID, settings::TDynamicSettings* AFile) const;

    // Copies every value except UniqueID. When the numbers differ and this is
    // a "TEST" record, the source's typed-text file (typedTextBase + ".TT" +
    // number) becomes the target's, replacing an older one. Returns false
    // only when such a file exists and could not be moved.
    bool Assign(const TResultItem& source, const QString& typedTextBase = QString());

    int NetHits() const { return GrossHits - Errors * ErrorFactor; }
    QString DurationStr() const { return QString(); }

    unsigned UniqueID = 0;
    QString IDFormat;           // "BKM", "NAME", anything else: not identified
    QString DataFormat;         // "STD", "TIME", "GAME", "TEXT", "TEST", ...
    QString SubType;            // drill family code
    QString IDName;
    QString Course;
    int Lesson = 0;
    int Exercise = 0;
    int Event = 0;
    bool Checked = false;
    double DateTime = 0;        // days since 30 December 1899
    int Duration = 0;
    int TypingTime = 0;         // seconds
    bool Completed = false;
    bool Passed = false;
    int FullTime = 0;
    int CumulativeTypingTime = 0;
    int GrossSpeed = 0;
    int NetSpeed = 0;
    int Accuracy = 0;
    unsigned Rhythm = 0;
    unsigned Efficiency = 0;
    unsigned DiffIndex = 0;
    int GrossHits = -1;
    int Errors = -1;
    int ErrorFactor = -1;
    QString Tip;                // shown with the result; not stored
    bool Started = false;       // runtime only
    QString TestName;
    unsigned Score = 0;
};

// "TEXT" and "TEST" records carry speeds and the analyzer's figures.
inline bool isTextOrTest(const TResultItem& r)
{
    return r.DataFormat == QLatin1String("TEXT") || r.DataFormat == QLatin1String("TEST");
}

// Settings keys of record n.
QString resultKey(unsigned id);
QString testNameKey(unsigned id);
// The number of a stored "Re" key: "Re" and a decimal number without leading
// zeros (names ignore letter case); nothing for any other name.
std::optional<unsigned> resultKeyNumber(QStringView name);

} // namespace typing_data
