#pragma once
// The typing-time calculator of the typing-test result page: how much time a
// learner who types at the tested net speed would save per weekday, per year
// and in working days by reaching a target speed.
#include <QString>
#include <QStringList>
#include <optional>

namespace settings {
class TLocalize;
}

namespace drill_run {

struct TypingTimeFigures {
    int minutes = 0;        // M: minutes of typing per weekday
    int target = 0;         // T: target speed, characters per minute
    int atTarget = 0;       // B: minutes the same typing takes at the target speed
    int saved = 0;          // C: minutes saved per weekday
    bool worthShowing = false;   // C / M reaches 15 %
    int hoursPerYear = 0;
    int daysPerYear = 0;
};

// The items of the time list, shortest first.
QStringList typingTimeItems();
// The list item picked when the page opens.
constexpr int kDefaultTypingTimeItem = 2;

// The figures for the list item and net speed (characters per minute);
// nothing for an item outside the table (no selection is -1).
std::optional<TypingTimeFigures> typingTimeFigures(int item, int netSpeed);

// The three lines of the saved times, each behind a bullet.
QStringList savedTimesLines(const TypingTimeFigures& figures, const settings::TLocalize& texts);
// "At a speed of " + the target in the user's unit + " " + unit + " you would save:".
QString typingCalcText(int targetInUnit, const QString& unitName, const settings::TLocalize& texts);

} // namespace drill_run
