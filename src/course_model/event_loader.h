#pragma once
// TEventLoader: one drill line of an exercise, parsed into its fields, and
// rebuilt from them when the exercise is written back.
//
// The line: layout key "=" kind ";" minutes, then ";" and each further field.
// Positions count from 0 (layout key, kind, minutes, parameters from 3 on).
#include "course_model/compact_text.h"
#include "course_model/drill_fields.h"
#include "course_model/word_list_slot.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>

namespace course_model {

class TExercise;

// "BKM", the result id format of a drill run from the course, shared by every drill.
CompactText bookmarkIdFormat();

class TEventLoader {
public:
    TEventLoader() = default;
    explicit TEventLoader(const QString& Eventstr) { CreateFromString(Eventstr); }

    // Parses the line and derives DataFileName from position 3.
    void CreateFromString(const QString& Eventstr);
    // The same for a line read from a course as plain ASCII bytes, already
    // trimmed: kept as those bytes, without decoding it first. A text file
    // name that `previous` (the drill before it) names too is shared with it.
    static std::unique_ptr<TEventLoader> fromAsciiLine(QByteArrayView line, const TEventLoader* previous = nullptr);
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

    // The texts are CompactText: a course holds tens of thousands of drills,
    // and as QStrings these members alone cost several times the drill's line.
    int VDuration = 0;
    int VDurationRatio = 0;
    int EventNumber = 0;
    int KeyLevel = 0;
    int ResultShowMode = 0;
    int TimeStudied = 0;
    int ThisExerciseTypingTime = 0;
    int RealEventResult = 0;
    bool waschecked = false;
    bool dynamicduration = false;
    bool SaveResults = false;
    bool nonactive = false;
    bool Completed = false;
    bool ShowCancel = true;
    bool MenuVisible = false;
    bool HideResults = false;
    TExercise* Parent = nullptr;
    CompactText EventType;
    CompactText DataFileName;
    DrillFields RowList;
    CompactText EventString;
    CompactText eventKeyboard;
    CompactText CourseID;
    CompactText ResultIDFormat = bookmarkIdFormat();
    CompactText ResultIDName;
    CompactText ResultTestName;
    CompactText CustomCharsStudied;
    WordListSlot CustomWordList;

    // At most this many characters after the "=" of a line keyed "event".
    static constexpr int kPlainKeyLimit = 540;

private:
    // Both readings of a line; the text file name only when asked for.
    void parse(const QString& Eventstr, bool withFileName);
    void resetRunState();
    // Reads the trimmed `line`, which `stored` holds.
    void read(QStringView line, const CompactText& stored, bool withFileName, const TEventLoader* previous = nullptr);
};

// The text file a position-3 value names: "FILE:" removed; empty for "none",
// for a name that still holds ":" and for one without ".TXT", ".INT" or ".EX".
QString drillFileNameOf(QStringView position3);
// The same as a part of `position3` (null for none).
QStringView drillFileNameView(QStringView position3);

// The line as the drill object splits it: at ";" only, after the first "="
// (when it comes before the first ";") became ";="; at most 2000 characters
// from that "=" on. Its positions from 2 on match the loader's.
QStringList eventParamList(const QString& Eventstr);

} // namespace course_model
