#include "drill_engine/html_message_event.h"

#include "drill_engine/book_form.h"
#include "drill_engine/event_view.h"
#include "drill_engine/look.h"
#include "drill_engine/win_color.h"
#include "drill_engine/message_event.h"
#include "drill_engine/message_page_rules.h"
#include "course_model/course_files.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "settings/dynamic_settings.h"
#include "settings/error_log.h"
#include "settings/kv_settings.h"
#include "toolbox/gui/shell_open.h"
#include "toolbox/html_page.h"
#include "toolbox/language.h"
#include "toolbox/system.h"
#include "typing_data/result_item.h"
#include "workspace/workspace.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringDecoder>
#include <QTextDocument>
#include <QUrl>

namespace drill_engine {

namespace {

constexpr int kSourceParam = 3;
constexpr int kTitleParam = 4;
constexpr int kAlignmentParam = 6;
constexpr int kActionParam = 7;
constexpr int kViewerTop = 50;
constexpr int kViewerWidth = 510;
constexpr int kViewerHeight = 410;
constexpr int kFontPointSize = 12;
constexpr int kTextPageSeparator = 712;   // " / " between the page numbers
constexpr int kTextLastPageNext = 1692;
constexpr int kTextLinkFailed = 18;
constexpr int kErrorCannotOpenLink = -8001;
constexpr int kShellFailedBelow = 32;

bool removeInternetLinks(settings::TDynamicSettings* policy)
{
    return policy && policy->GetSettingIn(QStringLiteral("RemoveInternetLinks")) != 0;
}

// Pictures and pages larger than this are not read.
constexpr qint64 kMaxResourceBytes = 16 * 1024 * 1024;

// The bytes of a regular file of at most kMaxResourceBytes; nothing for a
// device, a pipe or a larger file (a page naming "/dev/zero" would read for ever).
QByteArray fileBytes(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxResourceBytes)
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(kMaxResourceBytes) : QByteArray();
}

// One transparent pixel: what a page shows for a picture it may not have.
QImage blankPicture()
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// What the viewer gets: the page cut, cleaned and held to the viewer's size.
QString forViewer(const QString& html)
{
    return toolbox::prepareHtmlPage(html, QSize(kViewerWidth, kViewerHeight));
}

} // namespace

QString htmlText(const QByteArray& bytes)
{
    QStringDecoder named = QStringDecoder::decoderForHtml(bytes);
    if (named.isValid()) {
        const QString text = named.decode(bytes);
        if (!named.hasError())
            return text;
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return platform::codePage().decode(bytes);
}

CourseHtmlView::CourseHtmlView(const QString& coursesFolder, QWidget* parent)
    : QTextBrowser(parent), coursesFolder_(coursesFolder), pageFolder_(coursesFolder)
{
}

QString CourseHtmlView::courseFile(const QString& name) const
{
    if (coursesFolder_.isEmpty() || name.isEmpty())
        return {};
    const QString native = QString(name).replace(u'\\', u'/');
    const QString full = QDir::cleanPath(QDir(pageFolder_).absoluteFilePath(native));
    if (!platform::paths::isInside(coursesFolder_, full))
        return {};
    // Looked up again inside the folder, so that the name's case need not match.
    const QString path = course_model::courseFilePath(coursesFolder_, QDir(coursesFolder_).relativeFilePath(full));
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

QVariant CourseHtmlView::loadResource(int type, const QUrl& name)
{
    // Pictures of the page: files of the course only, never a web fetch. A
    // refused picture is a blank one, never nothing: given nothing (or bytes
    // that are no picture) the document reads the file itself by its name,
    // wherever it lies.
    const bool picture = type == QTextDocument::ImageResource;
    const QVariant refused = picture ? QVariant(blankPicture()) : QVariant(QByteArray());
    if (!name.scheme().isEmpty() && name.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
        return refused;
    const QString path = courseFile(name.isLocalFile() ? name.toLocalFile() : name.path());
    if (path.isEmpty())
        return refused;
    const QByteArray bytes = fileBytes(path);
    if (picture && QImage::fromData(bytes).isNull())
        return refused;
    return bytes;
}

THTMLMessageEvent::THTMLMessageEvent(TEventView& view, const drill_run::DrillRunContext& context)
    : TEvent(view, context), coursesFolder(messageCoursesFolder(context)), view_(view)
{
}

void THTMLMessageEvent::CreateEvent(const QString& ParamString)
{
    TEvent::CreateEvent(ParamString);
    Alignment = ParamList.value(kAlignmentParam).trimmed().compare(QLatin1String("LEFT"), Qt::CaseInsensitive) == 0;
    ActionMode = ParamList.value(kActionParam).trimmed().compare(QLatin1String("ORBITON"), Qt::CaseInsensitive) == 0;
}

void THTMLMessageEvent::setViewerColors(bool darkMode)
{
    if (!htmlmessage)
        return;
    QPalette palette = htmlmessage->palette();
    const QColor back = darkMode ? QColor(0x2B, 0x2B, 0x2B) : QColor(Qt::white);
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Window, back);
    if (darkMode) {
        palette.setColor(QPalette::Text, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::white);
        palette.setColor(QPalette::Link, winColor(0xFF8080));
        palette.setColor(QPalette::LinkVisited, winColor(0xCC66CC));
    }
    htmlmessage->setPalette(palette);
    htmlmessage->viewport()->setPalette(palette);
    htmlmessage->setFrameShape(darkMode ? QFrame::Box : QFrame::NoFrame);
}

void THTMLMessageEvent::createViewer(bool darkMode)
{
    TEventsStg& stg = view_.EventsStg();
    htmlmessage = new CourseHtmlView(coursesFolder, stg.MessagePanel);
    htmlmessage->setObjectName(QStringLiteral("htmlmessage"));
    // Every link comes to the page, which decides where it may lead.
    htmlmessage->setOpenLinks(false);
    htmlmessage->setOpenExternalLinks(false);
    QFont font = look::interfaceFont();
    font.setPixelSize(look::pixelsOfPoints(kFontPointSize));
    htmlmessage->setFont(font);
    htmlmessage->document()->setDefaultFont(font);
    setViewerColors(darkMode);
    QObject::connect(htmlmessage, &QTextBrowser::anchorClicked, htmlmessage,
                     [this](const QUrl& link) { linkClicked(link.toString()); });
    TBookFormEx* book = view_.book();
    const int bookWidth = book ? book->Book->width() : TBookFormEx::kBookWidth;
    htmlmessage->setGeometry((bookWidth - kViewerWidth) / 2, kViewerTop, kViewerWidth, kViewerHeight);
}

void THTMLMessageEvent::LoadHtmlWithDarkMode(const QString& AHtml, bool ADarkMode)
{
    source_ = AHtml;
    if (htmlmessage)
        htmlmessage->setHtml(forViewer(withPageStyle(AHtml, ADarkMode)));
}

void THTMLMessageEvent::showPage(const QString& html, const QString& folder)
{
    if (!htmlmessage)
        return;
    htmlmessage->setPageFolder(folder);
    // Dark mode restyles the page's own source, never the text the viewer
    // made of it (that has lost the page's head and styles).
    if (darkMode_) {
        LoadHtmlWithDarkMode(html, true);
    } else {
        source_ = html;
        htmlmessage->setHtml(forViewer(html));
    }
}

bool THTMLMessageEvent::loadPage()
{
    const QString name = ParamList.value(kSourceParam).trimmed();
    if (name.left(4).toLower() == QLatin1String("http")) {
        QBuffer page;
        page.open(QIODevice::WriteOnly);
        if (toolbox::WebGet(name, &page, false) != 200)
            return false;
        showPage(htmlText(page.data()), coursesFolder);
        return true;
    }
    // Only a file of the courses folder: "../policy.dyn" or an absolute name is no page.
    const QString path = course_model::courseFilePath(coursesFolder, name);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    const QFileInfo info(path);
    if (info.size() > kMaxResourceBytes)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    showPage(htmlText(file.read(kMaxResourceBytes)), info.path());
    return true;
}

void THTMLMessageEvent::Load()
{
    TEvent::Load();
    TBookFormEx* book = view_.book();
    if (book)
        book->SetTitle(QString());
    darkMode_ = book && book->DarkMode();
    createViewer(darkMode_);

    TEventsStg& stg = view_.EventsStg();
    const toolbox::DefinedTexts texts(workspace().texts);
    stg.MessagePageLbl->setVisible(showPageCounter(indexnumber, totaleventcount));
    if (showPageCounter(indexnumber, totaleventcount))
        stg.MessagePageLbl->setText(QString::number(indexnumber) + texts.T(kTextPageSeparator)
                                    + QString::number(totaleventcount));
    if (lastPageOfRun(indexnumber, totaleventcount))
        stg.MessageNextBtn->setText(texts.T(kTextLastPageNext));

    const bool shown = loadPage();
    htmlmessage->setVisible(shown);
    if (darkMode_)
        stg.TopshadingMsg->hide();
    stg.MessageTitleLbl->setText(ParamList.value(kTitleParam));
    stg.MessageTitleLbl->adjustSize();
    if (!shown)
        showMessageText(stg, messageTextOf(*this), 0, Alignment);
    else
        stg.MessageText->hide();   // the page shows in the viewer; the empty text area would lie under it
    finishMessagePage(view_, *this);
    // The book's dark walk recolours whatever it moves; the viewer keeps its own colours.
    setViewerColors(darkMode_);
}

void THTMLMessageEvent::linkClicked(const QString& link)
{
    switch (linkAction(link)) {
    case LinkAction::FollowInViewer:
        followPageLink(link);
        break;
    case LinkAction::OpenWithShell:
        if (!removeInternetLinks(policy()) && toolbox::ShellOpen(link) < kShellFailedBelow)
            workspace().log.showError(kErrorCannotOpenLink,
                                      toolbox::DefinedTexts(workspace().texts).T(kTextLinkFailed));
        break;
    case LinkAction::Nothing:
        break;
    }
}

void THTMLMessageEvent::followPageLink(const QString& link)
{
    if (!htmlmessage)
        return;
    QString target = link;
    if (target.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(target);
        target = url.isLocalFile() ? url.toLocalFile() : target.mid(5);
    }
    QString anchor;
    if (const qsizetype hash = target.indexOf(u'#'); hash >= 0) {
        anchor = target.mid(hash + 1);
        target = target.left(hash);
    }
    target = QUrl::fromPercentEncoding(target.toUtf8());
    if (target.isEmpty()) {
        if (!anchor.isEmpty())
            htmlmessage->scrollToAnchor(anchor);
        return;
    }
    const QString path = htmlmessage->courseFile(target);
    if (path.isEmpty())
        return;   // outside the course folder, or missing: the page stays
    showPage(htmlText(fileBytes(path)), QFileInfo(path).path());
    if (!anchor.isEmpty())
        htmlmessage->scrollToAnchor(anchor);
}

void THTMLMessageEvent::Unload()
{
    result().Started = true;
    TEvent::Unload();
}

} // namespace drill_engine
