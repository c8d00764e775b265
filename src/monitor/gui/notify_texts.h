#pragma once
// What the recommendation window says about the analysed typing: the
// colour of each gauge and the three lines under them, and the comment.
// Texts come from the language texts by number.
#include <QColor>
#include <QString>
#include <functional>

namespace monitor::gui {

// The analysis' figures for the window.
struct NotifyFigures {
    int keyIndex = 0;        // problem indexes, 0-100
    int capitalIndex = 0;
    int wordIndex = 0;
    int combinedIndex = 0;
    int difficultKeys = 0;       // among the ten worst
    int difficultCapitals = 0;
    int difficultWords = 0;      // of the five worst, those at or above the medium limit
    int mediumLimit = 33;
    int highLimit = 66;
};

struct NotifyLines {
    QString keys;
    QString capitals;
    QString words;
    QString comment;
};

// Red at or above the high limit, light blue below the medium one, yellow between.
QColor gaugeColour(int index, int mediumLimit, int highLimit);
// `text` looks a language text up by number.
NotifyLines notifyLines(const NotifyFigures& figures, const std::function<QString(int)>& text);

} // namespace monitor::gui
