// The message and HTML pages run in a book window: their layout, page
// counter, sources and fallback, the dark viewer, link clicks and close codes.
#include "book_fixture.h"

#include "editor_session/editor_fixture.h"
#include "drill_engine/event_view.h"
#include "drill_engine/events_stg.h"
#include "drill_engine/html_message_event.h"
#include "drill_engine/message_event.h"
#include "drill_run/event_mode.h"
#include "settings/kv_settings.h"
#include "support/platform/fake_web_fetcher.h"
#include "toolbox/gui/shell_open.h"
#include "typing_data/result_item.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using booktest::BookFixture;
using drill_engine::THTMLMessageEvent;
using drill_engine::TMessageEvent;

// The book's page controls stand 6 pixels right of and below where the
// holder had them.
constexpr int kInBook = 6;

// A 1 x 1 GIF picture.
const QByteArray kGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

// Encodes a solid red image of the given size as PNG bytes, so a test can write a real picture
// file whose pixel size decides the page layout.
QByteArray picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A shell opener that records, in call order, every URL it is asked to open and answers with
// `answer`. A test can then see what a page handed to the desktop, and can make the opening fail.
// Starting a program is always refused.
class RecordingOpener : public toolbox::ShellOpener {
public:
    bool openUrl(const QUrl& url) override
    {
        urls.append(url.toString());
        // The caller learns from this whether opening worked. LinksToTheDesktop sets it false so
        // that the page shows its error message.
        return answer;
    }
    bool startDetached(const QString&, const QStringList&, const QString&) override { return false; }
    QStringList urls;
    bool answer = true;
};

// One page in the fixture's book: the installation is the test folder, its
// courses lie in "lessons".
struct Page {
    // Declared first because `view` is built from it: members are constructed in declaration
    // order.
    BookFixture f;
    drill_engine::TEventView view{*f.book, f.isolation.ws};
    // Owns the page under test. adopt replaces it and points the view at the new one.
    std::unique_ptr<drill_run::TEvent> drill;

    QString program() const { return f.isolation.root.path(); }
    QString lessons() const { return f.isolation.root.file(QStringLiteral("lessons")); }
    // The page's controls (buttons, labels, picture, text) live in the view's event storage, and
    // the tests read their geometry and text from here.
    drill_engine::TEventsStg& stg() { return view.EventsStg(); }
    // The sample installation's texts, with some changed.
    void texts(const QList<QPair<int, QString>>& changed)
    {
        // Loads the sample installation's texts and then overrides the listed numbers. The cases
        // below use 712 as the counter's joiner, 1692 as the last page's Next caption and 18 as
        // the link error.
        f.isolation.texts.setFolder(editortest::sampleInstallation());
        f.isolation.texts.LoadAuto();
        for (const auto& [number, text] : changed)
            f.isolation.texts.SetString(number, text);
    }

    TMessageEvent* message(const QString& line)
    {
        auto page = std::make_unique<TMessageEvent>(view, drill_run::DrillRunContext{f.isolation.ws});
        // Pictures named in a message line are looked up from this folder, so tests write
        // hands.png into the installation root.
        page->programFolder = program();
        return static_cast<TMessageEvent*>(adopt(std::move(page), line));
    }
    THTMLMessageEvent* html(const QString& line, int index = 0, int total = 0)
    {
        // The courses folder is created even when a test writes no page into it, so the HTML page
        // always has an existing folder to resolve names against.
        QDir().mkpath(lessons());
        auto page = std::make_unique<THTMLMessageEvent>(view, drill_run::DrillRunContext{f.isolation.ws});
        page->coursesFolder = lessons();
        // Index and total feed the page counter and the caption of the Next button.
        page->indexnumber = index;
        page->totaleventcount = total;
        return static_cast<THTMLMessageEvent*>(adopt(std::move(page), line));
    }
    // The view is pointed at the drill and the drill is given a result item before CreateEvent
    // parses the event line. Later checks read `Started` from that result.
    drill_run::TEvent* adopt(std::unique_ptr<drill_run::TEvent> page, const QString& line)
    {
        drill = std::move(page);
        view.setDrill(drill.get());
        drill->setResult(typing_data::TResultItem(1));
        drill->CreateEvent(line);
        return drill.get();
    }
    // Runs the page; `shown` looks at it, then `leave` ends it.
    int run(const std::function<void()>& shown, const std::function<void()>& leave)
    {
        // The checks are queued and run while Execute below shows the page. The lambdas capture by
        // reference, which holds up because Execute finishes before run returns. `leave` is what
        // ends the page so that Execute can return its close code.
        booktest::later([&] {
            shown();
            leave();
        });
        return drill->Execute();
    }
    int run(const std::function<void()>& shown)
    {
        // By default the page is left through Next, the usual way out.
        return run(shown, [this] { stg().MessageNextBtn->click(); });
    }
};

// Left layout for a 186-pixel picture: picture at 30, text at 30 + 186 + 15 = 231, width 310,
// ending at 541. Right layout: picture at 541 - 186 = 355, text at 30, width 355 - 15 - 30 = 310.
// "LEFT" behaves like "left", and an empty alignment gives the right-hand layout. Every position
// is shifted by kInBook.
TEST(MessagePage, PictureLeftOrRightOfTheText)
{
    struct Case {
        const char* alignment;
        QRect picture;   // in the book
        QRect text;
    } cases[] = {
        {"left", {30 + kInBook, 80 + kInBook, 186, 90}, {231 + kInBook, 80 + kInBook, 310, 385}},
        {"LEFT", {30 + kInBook, 80 + kInBook, 186, 90}, {231 + kInBook, 80 + kInBook, 310, 385}},
        {"right", {355 + kInBook, 80 + kInBook, 186, 90}, {30 + kInBook, 80 + kInBook, 310, 385}},
        {"", {355 + kInBook, 80 + kInBook, 186, 90}, {30 + kInBook, 80 + kInBook, 310, 385}},
    };
    for (const Case& c : cases) {
        Page p;
        // The picture is 186 x 90 pixels. The event line names it relative to programFolder, which
        // is the root.
        p.f.isolation.root.write(QStringLiteral("hands.png"), picture(186, 90));
        p.message(QStringLiteral("EVENT=MESSAGE;0;Sit upright.;Posture;hands.png;") + c.alignment);
        QRect image, text;
        QString title, shownText;
        p.run([&] {
            image = p.stg().MessageImg->geometry();
            text = p.stg().MessageText->geometry();
            title = p.stg().MessageTitleLbl->text();
            shownText = p.stg().MessageText->text();
            EXPECT_TRUE(p.stg().MessageImg->isVisible());
            // The picture is a child of the book widget itself, which is why the expected
            // rectangles are in book coordinates.
            EXPECT_EQ(p.stg().MessageImg->parentWidget(), p.f.book->Book);
        });
        EXPECT_EQ(image, c.picture) << c.alignment;
        EXPECT_EQ(text, c.text) << c.alignment;
        EXPECT_EQ(title, QStringLiteral("Posture"));
        EXPECT_EQ(shownText, QStringLiteral("Sit upright."));
    }
}

// Without a usable picture the text starts at 130 and is 360 wide. The 1-pixel dot.gif moves the
// text to 46, but the width stays 360: the 495 pixels up to 541 are more than the cap.
TEST(MessagePage, PicturesMissingOrSharedAndAFallbackLayout)
{
    struct Case {
        const char* picture;
        int textLeft, textWidth;
    } cases[] = {
        {"none", 130, 360},            // no such file
        {"../outside.png", 130, 360},  // not taken from outside the installation
        {"dot.gif", 46, 360},          // from "../images": 30 + 1 + 15
        {"broken.png", 130, 360},      // a file that is no picture
    };
    for (const Case& c : cases) {
        Page p;
        // broken.png holds plain text, and outside.png lies one folder above the installation.
        // dot.gif sits in an images folder beside the installation.
        p.f.isolation.root.write(QStringLiteral("broken.png"), "not a picture");
        p.f.isolation.root.write(QStringLiteral("../outside.png"), picture(50, 50));
        p.f.isolation.root.write(QStringLiteral("../images/dot.gif"), kGif);
        p.message(QStringLiteral("EVENT=MESSAGE;0;Text;Title;") + c.picture + QStringLiteral(";left"));
        QRect text;
        p.run([&] { text = p.stg().MessageText->geometry(); });
        EXPECT_EQ(text.x(), c.textLeft + kInBook) << c.picture;
        EXPECT_EQ(text.width(), c.textWidth) << c.picture;
    }
}

// Markup in course texts is shown as typed. The labels use PlainText, so "<i>Title</i>" keeps its
// tags as characters rather than turning italic.
TEST(MessagePage, CourseTextsArePlainText)
{
    Page p;
    p.message(QStringLiteral("EVENT=MESSAGE;0;<b>bold</b>;<i>Title</i>"));
    p.run([&] {
        EXPECT_EQ(p.stg().MessageTitleLbl->textFormat(), Qt::PlainText);
        EXPECT_EQ(p.stg().MessageText->textFormat(), Qt::PlainText);
        EXPECT_EQ(p.stg().MessagePageLbl->textFormat(), Qt::PlainText);
        EXPECT_EQ(p.stg().MessageTitleLbl->text(), QStringLiteral("<i>Title</i>"));
    });
}

// Each way out gives its own close code, the same for both page kinds: Next, Cancel, Return and
// Escape. In every case the mode reads emEnd, the result counts as started and the fixture's
// watchdog must not have fired.
TEST(MessagePage, CloseCodesAndStarted)
{
    struct Case {
        const char* kind;
        std::function<void(Page&)> leave;
        int close;
    } cases[] = {
        {"MESSAGE", [](Page& p) { p.stg().MessageNextBtn->click(); }, drill_run::kCloseNext},
        {"MESSAGE", [](Page& p) { p.stg().MessageCancelBtn->click(); }, drill_run::kCloseStop},
        {"MESSAGE", [](Page& p) { booktest::press(p.f.book.get(), Qt::Key_Return, "\r"); }, drill_run::kCloseFinished},
        {"MESSAGE", [](Page& p) { booktest::press(p.f.book.get(), Qt::Key_Escape, "\x1b"); }, drill_run::kCloseCancelled},
        {"HTMLMESSAGE", [](Page& p) { p.stg().MessageNextBtn->click(); }, drill_run::kCloseNext},
        {"HTMLMESSAGE", [](Page& p) { p.stg().MessageCancelBtn->click(); }, drill_run::kCloseStop},
        {"HTMLMESSAGE", [](Page& p) { booktest::press(p.f.book.get(), Qt::Key_Return, "\r"); }, drill_run::kCloseFinished},
        {"HTMLMESSAGE", [](Page& p) { booktest::press(p.f.book.get(), Qt::Key_Escape, "\x1b"); }, drill_run::kCloseCancelled},
    };
    for (const Case& c : cases) {
        Page p;
        // A course page with a link is written into the courses folder, and both page kinds are
        // built from the same event line.
        p.f.isolation.root.write(QStringLiteral("lessons/page.htm"), "<html><body><a href=\"x.htm\">x</a></body></html>");
        const QString line = QStringLiteral("EVENT=%1;0;page.htm;Title").arg(QLatin1String(c.kind));
        if (QLatin1String(c.kind) == QLatin1String("MESSAGE"))
            p.message(line);
        else
            p.html(line);
        // Starting from emBegin makes the check below prove that the mode was read while the page
        // was up.
        drill_run::TEventMode mode = drill_run::emBegin;
        const int close = p.run([&] { mode = p.drill->EventMode(); }, [&] { c.leave(p); });
        EXPECT_EQ(mode, drill_run::emEnd) << c.kind;
        EXPECT_EQ(close, c.close) << c.kind;
        EXPECT_TRUE(p.drill->result().Started) << c.kind;
        EXPECT_FALSE(p.f.watchdogFired);
    }
}

// The label is index, text 712 and total, so 1, " of " and 3 give "1 of 3". It is hidden for a
// lone page and for an index past the total. Next takes text 1692 only on the last page of the
// run, here 3 of 3; otherwise it keeps the caption it already had.
TEST(HtmlPage, PageCounterAndLastNextCaption)
{
    struct Case {
        int index, total;
        QString label;   // empty: hidden
        QString next;
    } cases[] = {
        {1, 1, {}, "Onward"},
        {1, 3, "1 of 3", "Onward"},
        {2, 3, "2 of 3", "Onward"},
        {3, 3, "3 of 3", "Done"},
        {5, 3, {}, "Onward"},   // after the run: no "5 of 3"
    };
    for (const Case& c : cases) {
        Page p;
        p.texts({{712, " of "}, {1692, "Done"}});
        p.f.isolation.root.write(QStringLiteral("lessons/page.htm"), "<p>Page</p>");
        drill_engine::TEventsStg& stg = p.view.EventsStg();
        // A hand-set caption that differs from "Done", so a caption the page left alone is
        // recognisable.
        stg.MessageNextBtn->setText(QStringLiteral("Onward"));   // as the holder was built with text 603
        p.html(QStringLiteral("EVENT=HTMLMESSAGE;0;page.htm;Title"), c.index, c.total);
        bool labelShown = false;
        QString label, next;
        p.run([&] {
            labelShown = stg.MessagePageLbl->isVisible();
            label = stg.MessagePageLbl->text();
            next = stg.MessageNextBtn->text();
        });
        // The label's text is only compared when a label is expected to be visible.
        EXPECT_EQ(labelShown, !c.label.isEmpty()) << c.index << "/" << c.total;
        if (!c.label.isEmpty()) {
            EXPECT_EQ(label, c.label);
        }
        EXPECT_EQ(next, c.next) << c.index << "/" << c.total;
    }
}

// A local name is looked up in the courses folder, with case ignored. A missing file, a name
// leading out of that folder or a web page answering 404 falls back to the source text in
// MessageText, laid out as if there were no picture.
TEST(HtmlPage, SourcesAndTheTextPageFallback)
{
    struct Case {
        const char* source;
        bool viewer;
        const char* shows;   // the viewer's text, or the fallback's
    } cases[] = {
        {"page.htm", true, "Course page"},
        {"PAGE.HTM", true, "Course page"},                  // the name's case need not match
        {"missing.htm", false, "missing.htm"},
        {"../policy.dyn", false, "../policy.dyn"},          // outside the courses folder
        {"..\\policy.dyn", false, "..\\policy.dyn"},
        {"http://example.com/ok.htm", true, "Web page"},
        {"http://example.com/missing.htm", false, "http://example.com/missing.htm"},
    };
    for (const Case& c : cases) {
        Page p;
        // Web pages come from this fetcher, placed in the services so the page fetches through it
        // instead of the network.
        platform::FakeWebFetcher web;
        web.set(QStringLiteral("http://example.com/ok.htm"), 200, "<html><body>Web page</body></html>");
        web.set(QStringLiteral("http://example.com/missing.htm"), 404, "<html><body>Not found</body></html>");
        p.f.isolation.services->web = &web;
        p.f.isolation.root.write(QStringLiteral("lessons/page.htm"), "<html><body>Course page</body></html>");
        // A real file one level above the courses folder, so the fallback for "../policy.dyn"
        // shows a refusal rather than a missing file.
        p.f.isolation.root.write(QStringLiteral("policy.dyn"), "RemoveInternetLinks=0\r\n");
        THTMLMessageEvent* page = p.html(QStringLiteral("EVENT=HTMLMESSAGE;0;%1;Title").arg(QLatin1String(c.source)));
        bool viewer = false;
        QString shown;
        QRect text, where;
        p.run([&] {
            // Which widget is visible decides where the shown text is read from.
            viewer = page->htmlmessage->isVisible();
            shown = viewer ? page->htmlmessage->toPlainText() : p.stg().MessageText->text();
            text = p.stg().MessageText->geometry();
            where = page->htmlmessage->geometry();
        });
        EXPECT_EQ(viewer, c.viewer) << c.source;
        EXPECT_EQ(shown, QString::fromLatin1(c.shows)) << c.source;
        if (!c.viewer) {
            EXPECT_EQ(text, QRect(130 + kInBook, 80 + kInBook, 360, 385)) << c.source;
        }
        // Centred in the 790 pixels of the book.
        EXPECT_EQ(where, QRect(140 + kInBook, 50 + kInBook, 510, 410)) << c.source;
    }
}

// The page's bytes contain Latin-1 é characters. In both modes they must be kept unchanged as the
// page source, and the viewer shows "Heading" and "été". The background is #2B2B2B in dark mode
// and white in light mode, and the top shading appears only in light mode.
TEST(HtmlPage, DarkViewerKeepsThePageSource)
{
    const QByteArray source = "<HTML><Head><title>T</title></Head><BODY><H2>Heading</H2>\xe9t\xe9</BODY></HTML>";
    for (bool dark : {false, true}) {
        Page p;
        // Dark mode is set on the book before the page is created.
        p.f.book->SetDarkMode(dark);
        p.f.isolation.root.write(QStringLiteral("lessons/page.htm"), source);
        THTMLMessageEvent* page = p.html(QStringLiteral("EVENT=HTMLMESSAGE;0;page.htm;Title"));
        QColor base;
        QString text;
        bool shading = false;
        QImage shot;
        p.run([&] {
            base = page->htmlmessage->viewport()->palette().color(QPalette::Base);
            text = page->htmlmessage->toPlainText();
            shading = p.stg().TopshadingMsg->isVisible();
            // The grab is the rendered viewer. Pixel (400, 300) lies below the short content, so
            // it shows the page background.
            shot = page->htmlmessage->grab().toImage();
        });
        // The page is kept as it came, and restyled from that.
        EXPECT_EQ(page->htmlSource(), QString::fromLatin1(source));
        EXPECT_EQ(text, QString::fromUtf8("Heading\n\u00e9t\u00e9"));
        EXPECT_EQ(base, dark ? QColor(0x2B, 0x2B, 0x2B) : QColor(Qt::white));
        EXPECT_EQ(shot.pixelColor(400, 300), base) << dark;
        EXPECT_EQ(shading, !dark);
    }
}

TEST(HtmlPage, LinksToTheDesktop)
{
    struct Case {
        const char* link;
        bool removeLinks;
        bool openerWorks;
        QStringList opened;
        bool error;
    } cases[] = {
        {"http://example.com/a", false, true, {"http://example.com/a"}, false},
        {"HTTP://example.com/a", false, true, {"http://example.com/a"}, false},
        {"https://example.com/a", false, true, {}, false},
        {"https://example.com/a", true, true, {}, false},
        {"mailto:ann@example.com", false, true, {"mailto:ann@example.com"}, false},
        {"mailto:ann@example.com", true, true, {}, false},
        {"http://example.com/a", true, true, {}, false},
        {"javascript:go('http://example.com/')", false, true, {}, false},
        {"http://example.com/a", false, false, {"http://example.com/a"}, true},
    };
    for (const Case& c : cases) {
        Page p;
        RecordingOpener opener;
        opener.answer = c.openerWorks;
        toolbox::ScopedShellOpener useOpener(&opener);
        p.texts({{18, "The link could not be opened."}});
        const QString policy = p.f.isolation.root.write(
            QStringLiteral("policy.dyn"), c.removeLinks ? "RemoveInternetLinks=1\r\n" : "RemoveInternetLinks=0\r\n");
        // The policy is loaded into the workspace settings before the page is created, and it must
        // load for the case to mean anything.
        ASSERT_EQ(settings::OpenPolicySettings(p.f.isolation.ws.settings, policy), 1);
        p.f.isolation.root.write(QStringLiteral("lessons/page.htm"), "<p>Page</p>");
        THTMLMessageEvent* page = p.html(QStringLiteral("EVENT=HTMLMESSAGE;0;page.htm;Title"));
        p.run([&] {
            // As the viewer reports a click: it follows nothing itself.
            EXPECT_FALSE(page->htmlmessage->openLinks());
            // The viewer does not follow links itself, so the page's handler alone decides what a
            // click does. Emitting the signal by hand imitates a user's click.
            emit page->htmlmessage->anchorClicked(QUrl(QString::fromLatin1(c.link)));
        });
        EXPECT_EQ(opener.urls, c.opened) << c.link;
        const QStringList messages = p.f.isolation.dialogs.messages();
        EXPECT_EQ(messages.size(), c.error ? 1 : 0) << c.link;
        if (c.error && !messages.isEmpty()) {
            EXPECT_TRUE(messages[0].startsWith("#-8001 ")) << messages[0].toStdString();
            EXPECT_TRUE(messages[0].contains("The link could not be opened.")) << messages[0].toStdString();
        }
        // The page stays where it was.
        EXPECT_EQ(page->htmlmessage->toPlainText(), QStringLiteral("Page")) << c.link;
    }
}

// Links are resolved against the courses folder, with case ignored, backslashes taken as
// separators, an optional "file:" prefix and %20 read as a space. Leaving the folder, a missing
// file, an absolute path or a bare anchor keeps the first page.
TEST(HtmlPage, LinksInsideTheCourseOnly)
{
    struct Case {
        const char* link;
        const char* shows;
    } cases[] = {
        {"second.htm", "Second"},
        {"SECOND.HTM", "Second"},
        {"file:second.htm", "Second"},
        {"sub/third.htm", "Third"},
        {"sub\\third.htm", "Third"},
        {"second%20page.htm", "Spaced"},
        {"../outside.htm", "First"},       // leaves the courses folder
        {"sub/../../outside.htm", "First"},
        {"missing.htm", "First"},
        {"file:///OUTSIDE", "First"},      // an absolute name: replaced below
        {"c:\\outside.htm", "First"},
        {"#top", "First"},
    };
    for (const Case& c : cases) {
        Page p;
        p.f.isolation.root.write(QStringLiteral("lessons/first.htm"), "<p>First</p>");
        p.f.isolation.root.write(QStringLiteral("lessons/second.htm"), "<p>Second</p>");
        p.f.isolation.root.write(QStringLiteral("lessons/second page.htm"), "<p>Spaced</p>");
        p.f.isolation.root.write(QStringLiteral("lessons/sub/third.htm"), "<p>Third</p>");
        // A real file beside the courses folder, so staying on "First" proves a refusal rather
        // than a missing file.
        const QString outside = p.f.isolation.root.write(QStringLiteral("outside.htm"), "<p>Outside</p>");
        THTMLMessageEvent* page = p.html(QStringLiteral("EVENT=HTMLMESSAGE;0;first.htm;Title"));
        QString link = QString::fromLatin1(c.link);
        // The placeholder becomes the absolute file URL of outside.htm, which is only known once
        // the test folder exists.
        link.replace(QLatin1String("file:///OUTSIDE"), QUrl::fromLocalFile(outside).toString());
        QString shown;
        p.run([&] {
            // The handler is called directly, without going through the viewer's signal.
            page->linkClicked(link);
            shown = page->htmlmessage->toPlainText();
        });
        EXPECT_EQ(shown, QString::fromLatin1(c.shows)) << c.link;
    }
}

// Pictures are resolved against the page's own folder: from lessons/sub, "../pic.png" is
// lessons/pic.png, and its bytes must come back unchanged. Climbing two levels, an absolute file,
// a web address and a device must each be refused.
TEST(HtmlPage, PicturesOfThePageComeFromTheCourseOnly)
{
    Page p;
    const QByteArray inside = picture(3, 2);
    p.f.isolation.root.write(QStringLiteral("lessons/pic.png"), inside);
    p.f.isolation.root.write(QStringLiteral("lessons/sub/page.htm"), "<p>Page</p><img src=\"../pic.png\">");
    const QString outside = p.f.isolation.root.write(QStringLiteral("secret.png"), picture(4, 4));
    THTMLMessageEvent* page = p.html(QStringLiteral("EVENT=HTMLMESSAGE;0;sub/page.htm;Title"));
    p.run([&] {
        drill_engine::CourseHtmlView& view = *page->htmlmessage;
        EXPECT_EQ(view.loadResource(QTextDocument::ImageResource, QUrl("../pic.png")).toByteArray(), inside);
        // A refusal is an empty picture, never an invalid value: on an
        // invalid one the document would read the file itself.
        for (const QUrl& refused : {QUrl("../../secret.png"), QUrl::fromLocalFile(outside), QUrl(outside),
                                    QUrl("http://example.com/pic.png"), QUrl("/dev/zero")}) {
            const QVariant r = view.loadResource(QTextDocument::ImageResource, refused);
            EXPECT_TRUE(r.isValid()) << refused.toString().toStdString();
            EXPECT_TRUE(r.toByteArray().isEmpty()) << refused.toString().toStdString();
        }
    });
}

// The same rule, checked through the document's own lookup after a real layout. The page names the
// course picture, an absolute outside file and /dev/zero both bare and as a file URL.
TEST(HtmlPage, APageShowsNoPictureFromOutsideTheCourseAndReadsNoDevice)
{
    Page p;
    const QByteArray inside = picture(3, 2);
    p.f.isolation.root.write(QStringLiteral("lessons/pic.png"), inside);
    const QString outside = p.f.isolation.root.write(QStringLiteral("secret.png"), picture(4, 4));
    p.f.isolation.root.write(QStringLiteral("lessons/page.htm"),
                             "<p>Page</p><img src=\"pic.png\"><img src=\"" + outside.toUtf8()
                                 + "\"><img src=\"/dev/zero\"><img src=\"file:///dev/zero\">");
    THTMLMessageEvent* page = p.html(QStringLiteral("EVENT=HTMLMESSAGE;0;page.htm;Title"));
    p.run([&] {
        QTextDocument& document = *page->htmlmessage->document();
        // Forcing the layout makes the document fetch the pictures the page names.
        document.size();   // lays the page out, pictures and all
        // The document keeps a picture as bytes until it has drawn it, then as an image.
        const auto pictureSize = [&document](const QUrl& name) {
            const QVariant v = document.resource(QTextDocument::ImageResource, name);
            if (v.userType() == QMetaType::QImage)
                return v.value<QImage>().size();
            if (v.userType() == QMetaType::QPixmap)
                return v.value<QPixmap>().size();
            // Any other value is read as encoded bytes. A refused, empty value decodes to a null
            // image, whose size is not 4 x 4.
            return QImage::fromData(v.toByteArray()).size();
        };
        // pic.png was written as 3 x 2, so this size shows the course picture was loaded.
        EXPECT_EQ(pictureSize(QUrl("pic.png")), QSize(3, 2));
        // Asked by the document itself, as its layout asks: nothing from outside, no device read.
        for (const QUrl& name : {QUrl(outside), QUrl::fromLocalFile(outside), QUrl("/dev/zero"), QUrl("file:///dev/zero")})
            EXPECT_NE(pictureSize(name), QSize(4, 4)) << name.toString().toStdString();
    });
}

TEST(HtmlPage, PagesThatKeptTheLayoutBusyForMinutesShowAtOnce)
{
    // The pages are huge width and height attributes, 30000 nested divs, and 60000 copies of a
    // paragraph containing a NUL byte. The explicit length 10 keeps that byte and the text after
    // it. Each page must still lay out to a width between 0 and 5000.
    const QByteArray pages[] = {
        R"(<img width="2147483647"><td>x<img height="99999999999999999999">)",
        QByteArray("<div>").repeated(30000) + "deep" + QByteArray("</div>").repeated(30000),
        QByteArray("<p>a\0b</p>", 10).repeated(60000),
    };
    for (const QByteArray& html : pages) {
        Page p;
        p.f.isolation.root.write(QStringLiteral("lessons/page.htm"), html);
        THTMLMessageEvent* page = p.html(QStringLiteral("EVENT=HTMLMESSAGE;0;page.htm;Title"));
        QSizeF size;
        // Reading the size forces the layout while the page is shown.
        p.run([&] { size = page->htmlmessage->document()->size(); });
        // Laid out, and no larger than a page of text may be.
        EXPECT_GT(size.width(), 0);
        EXPECT_LT(size.width(), 5000);
    }
}

// A relative link starts from the folder of the page being shown. From sub/a.htm, "b.htm" is
// lessons/sub/b.htm; from there, "../c.htm" is lessons/c.htm, still inside the courses folder.
TEST(HtmlPage, ALinkFromASubfolderPageStartsThere)
{
    Page p;
    p.f.isolation.root.write(QStringLiteral("lessons/sub/a.htm"), "<p>A</p>");
    p.f.isolation.root.write(QStringLiteral("lessons/sub/b.htm"), "<p>B</p>");
    p.f.isolation.root.write(QStringLiteral("lessons/c.htm"), "<p>C</p>");
    THTMLMessageEvent* page = p.html(QStringLiteral("EVENT=HTMLMESSAGE;0;sub/a.htm;Title"));
    QStringList shown;
    p.run([&] {
        page->linkClicked(QStringLiteral("b.htm"));
        shown << page->htmlmessage->toPlainText();
        page->linkClicked(QStringLiteral("../c.htm"));   // still inside the courses folder
        shown << page->htmlmessage->toPlainText();
    });
    EXPECT_EQ(shown, (QStringList{"B", "C"}));
}

} // namespace
