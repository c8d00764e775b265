#pragma once
// The rules of the message and HTML pages that need no window: where the
// text stands beside a picture, the page counter, the colour style put into
// an HTML page, and where a link clicked in the page may lead.
#include <QString>

namespace drill_engine {

// Where the text of a message page stands (the picture and the text share
// the top edge, y 80).
struct MessageLayout {
    int pictureLeft = 0;
    int textLeft = 0;
    int textWidth = 0;
    static constexpr int kTop = 80;
    static constexpr int kTextHeight = 385;
};

// `pictureWidth` 0 means no picture; `pictureLeftOfText` is the drill's
// alignment. The text is never narrower than 0, however wide the picture.
MessageLayout messageLayout(int pictureWidth, bool pictureLeftOfText);

// The page counter "n / m" of a run of HTML pages that opens an exercise:
// shown from two pages on, and only while the page lies inside the run
// (a later page of the exercise would read "5 / 3").
bool showPageCounter(int indexnumber, int totaleventcount);
// Whether the page is the last of such a run (its Next button says so).
bool lastPageOfRun(int indexnumber, int totaleventcount);

// The colour style the page's HTML gets, dark or light.
QString pageStyle(bool darkMode);
// The document with the style put into its head: after the first "<head>"
// (any case), else a head after the first "<html>" (any case), else in front.
// The rest of the document keeps its own case.
QString withPageStyle(const QString& html, bool darkMode);

// What a click on a link of an HTML page does.
enum class LinkAction {
    FollowInViewer,   // a page name: shown in the viewer if it lies in the course folder
    OpenWithShell,    // an http: or mailto: link, for the desktop's browser or mail program
    Nothing,          // any other scheme (https, javascript, ...)
};
LinkAction linkAction(const QString& link);

} // namespace drill_engine
