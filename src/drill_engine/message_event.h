#pragma once
// TMessageEvent ("MESSAGE"): a page to read, with a title, the drill text
// and an optional picture left or right of it. Nothing is typed or timed:
// the page is at its end from the moment it loads, and the learner leaves
// it with its Next or Cancel button (or Enter and Esc).
#include "drill_run/event.h"

#include <QString>

namespace drill_engine {

class TEventView;
class TEventsStg;

// The program folder pictures are looked up in, and the courses folder
// HTML pages are: the run's program settings, else the course's folder.
QString messageProgramFolder(const drill_run::DrillRunContext& context);
QString messageCoursesFolder(const drill_run::DrillRunContext& context);

// What the text page and the HTML page's fallback share: the drill text in
// the message layout beside a picture of `pictureWidth` (0: none).
void showMessageText(TEventsStg& stg, const QString& text, int pictureWidth, bool pictureLeftOfText);
// The message text as the page shows it: line breaks are written "\n".
QString messageTextOf(const drill_run::TEvent& drill);
// The page's Cancel button as the record wishes; the page's controls into the book.
void finishMessagePage(TEventView& view, drill_run::TEvent& drill);

class TMessageEvent : public drill_run::TEvent {
public:
    TMessageEvent(TEventView& view, const drill_run::DrillRunContext& context);

    void CreateEvent(const QString& ParamString) override;
    void Load() override;
    void Unload() override;

    bool ActionMode = false;   // "ORBITON": a page with an action button (none of our pages has one)
    bool Alignment = false;    // the picture stands left of the text
    // Where a picture name is looked up (pictures shared by installations
    // lie in "../images" beside it).
    QString programFolder;

private:
    // Shows the picture of parameter 5; returns its width, 0 when there is none.
    int loadPicture();

    TEventView& view_;
};

} // namespace drill_engine
