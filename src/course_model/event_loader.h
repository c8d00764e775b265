#pragma once
// TEventLoader: one drill line of an exercise, parsed into its fields, and
// rebuilt from them when the exercise is written back.
//
// The line: layout key "=" kind ";" minutes, then ";" and each further field.
// Positions count from 0 (layout key, kind, minutes, parameters from 3 on).
#include "course_model/drill_fields.h"

#include <QString>
#include <QStringList>

namespace course_model {

class TExercise;

class TEventLoader {
public:
    TEventLoader() = default;
    explicit TEventLoader(const QString& Eventstr) { CreateFromString(Eventstr); }

    // Parses the line and derives DataFileName from position 3.
    void CreateFromString(const QString& Eventstr);
    void ParseFromString(const QString& Eventstr);
    // Rebuilds the line from the fields; also stored in EventString.
    QString UpdateString();

    int GetChapterNumber() const;
    int GetExerciseNumber() const;

    // Field `position` as read (or as set since); empty when absent.
    QString field(int position) const { return RowList.value(position); }
    // Sets field `position`, adding empty fields up to it when needed.
    void setField(int position, const QString& value);

    // The minutes written at position 2 for an active drill.
    int writtenMinutes() const;

    int VDuration = 0;
    int VDurationRatio = 0;
    bool waschecked = false;
    QString EventType;
    bool dynamicduration = false;
    QString DataFileName;
    int EventNumber = 0;
    DrillFields RowList;
    QString EventString;
    QString eventKeyboard;
    TExercise* Parent = nullptr;
    int ResultShowMode = 0;
    bool SaveResults = false;
    QString CourseID;
    QString ResultIDFormat = QStringLiteral("BKM");
    QString ResultIDName;
    QString ResultTestName;
    bool nonactive = false;
    bool Completed = false;
    bool ShowCancel = true;
    bool MenuVisible = false;
    bool HideResults = false;
    int KeyLevel = 0;
    QString CustomCharsStudied;
    QStringList CustomWordList;
    int TimeStudied = 0;
    int ThisExerciseTypingTime = 0;
    int RealEventResult = 0;

    // At most this many characters after the "=" of a line keyed "event".
    static constexpr int kPlainKeyLimit = 540;

private:
    // Both readings of a line; the text file name only when asked for.
    void parse(const QString& Eventstr, bool withFileName);
};

// The text file a position-3 value names: "FILE:" removed; empty for "none",
// for a name that still holds ":" and for one without ".TXT", ".INT" or ".EX".
QString drillFileNameOf(QStringView position3);

// The line as the drill object splits it: at ";" only, after the first "="
// (when it comes before the first ";") became ";="; at most 2000 characters
// from that "=" on. Its positions from 2 on match the loader's.
QStringList eventParamList(const QString& Eventstr);

} // namespace course_model
