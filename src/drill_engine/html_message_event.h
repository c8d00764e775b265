#pragma once
// THTMLMessageEvent ("HTMLMESSAGE"): an HTML page from the course folder or
// the web, shown in a viewer on the message page. Without a page it shows
// the drill text as a text page does. Links to other pages of the course
// are followed in the viewer; http and mailto links go to the desktop.
#include "drill_run/event.h"

#include <QPointer>
#include <QString>
#include <QTextBrowser>

namespace drill_engine {

class TEventView;

// The viewer: a text browser that never leaves the course folder, neither
// for a page nor for a picture the page shows.
class CourseHtmlView : public QTextBrowser {
    Q_OBJECT
public:
    CourseHtmlView(const QString& coursesFolder, QWidget* parent);
    // The folder relative names of the shown page start from.
    void setPageFolder(const QString& folder) { pageFolder_ = folder; }
    QString pageFolder() const { return pageFolder_; }
    // The file a link or resource name stands for inside the course
    // folder; empty when it lies outside or does not exist.
    QString courseFile(const QString& name) const;
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QString coursesFolder_;
    QString pageFolder_;
};

class THTMLMessageEvent : public drill_run::TEvent {
public:
    THTMLMessageEvent(TEventView& view, const drill_run::DrillRunContext& context);

    void CreateEvent(const QString& ParamString) override;
    void Load() override;
    void Unload() override;

    // Loads the page from its source with the dark or the light style.
    void LoadHtmlWithDarkMode(const QString& AHtml, bool ADarkMode);
    // A click on a link of the page.
    void linkClicked(const QString& link);

    bool ActionMode = false;
    bool Alignment = false;
    QString coursesFolder;            // where the pages are looked up
    QPointer<CourseHtmlView> htmlmessage;
    // The HTML of the page shown, as it was loaded (before any style went in).
    QString htmlSource() const { return source_; }

private:
    void createViewer(bool darkMode);
    void setViewerColors(bool darkMode);
    // Loads the page of parameter 3; false when there is none.
    bool loadPage();
    void showPage(const QString& html, const QString& folder);
    void followPageLink(const QString& link);

    TEventView& view_;
    QString source_;
    bool darkMode_ = false;
};

// The text of an HTML file: the charset its head names, else UTF-8 when the
// bytes are valid UTF-8, else the system code page.
QString htmlText(const QByteArray& bytes);

} // namespace drill_engine
