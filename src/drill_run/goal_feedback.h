#pragma once
// TGoalFeedback: what the exercise result page says about a goal drill. It
// grades the accuracy and gross speed against the drill's goals, picks the
// status and figure comments, and chooses up to three tips (general,
// difficult keys, goal level). The memory of which tip was shown how often
// lives per course in the user's settings, so a tip that keeps coming back is
// shown once, held back twice, then shown again.
//
// No widgets here: the page turns the outcome into labels and pictures.
#include "drill_run/goal_set.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace settings {
class TDynamicSettings;
class TLocalize;
}

namespace drill_run {

// Marks of the status and the figure comments.
enum ResultMark : int { kMarkNone = 0, kMarkReached = 1, kMarkFailed = 2 };

struct MarkedText {
    QString text;
    int mark = kMarkNone;
    bool operator==(const MarkedText&) const = default;
};

// The per-course memory of the feedback, as stored in the user's settings.
struct FeedbackMemory {
    QString GeneralTipID;
    int GeneralTipCount = 0;
    QString DiffKeysTipID;
    int DiffKeysTipCount = 0;
    QString GoalTipID;
    int GoalTipCount = 0;
    int GoalFailCount = 0;
    int GoalExceedCount = 0;

    static FeedbackMemory read(settings::TDynamicSettings& user, const QString& courseId);
    // A too-short drill taught nothing about the general and goal tips, so
    // only the difficult-keys entries are written then.
    void write(settings::TDynamicSettings& user, const QString& courseId, bool tooShort) const;
    bool operator==(const FeedbackMemory&) const = default;
};

// One tip line split into its fields.
struct TipLine {
    QString priority;   // "1" show, "2" held back this time
    QString order;      // "1" general, "2" difficult keys, "3" goal level, "4" nothing to say
    QString type;       // "G", "D", "L", "-"
    QString text;       // empty when the line has no fourth field
    // The fields of a stored line; a missing field reads as empty.
    static TipLine parse(const QString& line);
};

// What one of the three tip rows shows.
struct TipRow {
    bool present = false;        // a line fell to this row
    bool shown = false;          // priority "1"
    QString text;
    int buttonTag = 0;           // 1 review the keys, 2 learn more (skip the welcome), 0 none
    int buttonCaption = 0;       // language text of the button, 0 for none
    bool buttonVisible = false;
};

// What the grading reads of the drill and its result.
struct FeedbackFacts {
    QString courseId;
    double accuracy = 0;          // VAccuracy, percent
    int grossSpeed = 0;           // VSpeed, characters per minute
    bool completed = false;
    int typingTime = 0;           // seconds
    int fullTime = 0;             // seconds
    QString diffKeysList;         // the keys of the difficult-keys graph, in graph order
    QString newKeys;              // the user's new keys of the studied level
    std::function<double(char32_t)> keyIndex;   // difficulty index of a key
};

struct FeedbackOutcome {
    int GoalLevel = 0;
    int AccuracyLevel = 1;
    int SpeedLevel = 1;
    bool GoalReached = false;
    QString gradeKey;             // AccuracyLevel "." SpeedLevel
    bool tooShort = false;
    QString statusTitle;
    MarkedText status;
    bool hasDurationComment = false;
    MarkedText durationComment;
    MarkedText accuracyComment;
    MarkedText speedComment;
    MarkedText netSpeedComment;
    QString KeysToReview;
    QStringList lines;            // the tip lines, sorted
    QList<TipRow> rows;           // always three
    bool commentAreaVisible = false;
    FeedbackMemory memory;        // as written back
};

class TGoalFeedback {
public:
    // texts: the language texts of the comments and tips.
    TGoalFeedback(const GoalSet& goals, const settings::TLocalize& texts) : goals_(goals), texts_(texts) {}

    int accuracyLevel(double accuracy) const;
    int speedLevel(int grossSpeed) const;

    // Grades the result, reads and writes the feedback memory of the course
    // in `user`, and returns what the page shows.
    FeedbackOutcome Run(const FeedbackFacts& facts, settings::TDynamicSettings& user) const;

private:
    GoalSet goals_;
    const settings::TLocalize& texts_;
};

// The tip rows for sorted lines (rows without a line are not present).
QList<TipRow> tipRowsOf(const QStringList& sortedLines);

// Where the tip rows go: each row below the previous one's button when that
// is visible, else below its label.
struct TipRowGeometry {
    int labelHeight = 0;
    int buttonHeight = 0;
    bool buttonVisible = false;
};
struct TipRowPlace {
    int labelTop = 0;
    int bulletTop = 0;
    int buttonTop = 0;
    bool operator==(const TipRowPlace&) const = default;
};
QList<TipRowPlace> placeTipRows(int firstLabelTop, const QList<TipRowGeometry>& rows);

// At most `units` UTF-16 code units of `text`, never half a surrogate pair.
QString leftWhole(const QString& text, int units);

} // namespace drill_run
