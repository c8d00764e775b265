/*
 * Shows a message page. CreateEvent reads the alignment and action flags from parameters 6 and 7.
 * Load must come after it: it loads the picture of parameter 5, sets the title from parameter 4,
 * places the text beside the picture through messageLayout and hands the page to the book. The
 * free functions hold the steps another page can share: the folder lookup, the text placement, the
 * text conversion and the closing step that sets the end mode.
 */
#include "drill_engine/message_event.h"

#include "drill_engine/event_view.h"
#include "drill_engine/look.h"
#include "drill_engine/message_page_rules.h"
#include "course_model/contents.h"
#include "course_model/course_files.h"
#include "program_settings/program_settings.h"
#include "typing_data/result_item.h"

#include <QDir>
#include <QImageReader>
#include <QMovie>
#include <QPixmap>

namespace drill_engine {

namespace {

constexpr int kTitleParam = 4;
constexpr int kPictureParam = 5;
constexpr int kAlignmentParam = 6;
constexpr int kActionParam = 7;
constexpr int kTextPointSize = 12;

} // namespace

QString messageProgramFolder(const drill_run::DrillRunContext& context)
{
    // The settings path comes first. Otherwise the parent of the course folder is used, and an
    // empty string when there is neither.
    if (context.programSettings && !context.programSettings->ExeRootPath.isEmpty())
        return context.programSettings->ExeRootPath;
    // The courses folder lies in the installation folder.
    return context.course ? QDir::cleanPath(context.course->courseFolder() + QStringLiteral("/..")) : QString();
}

QString messageCoursesFolder(const drill_run::DrillRunContext& context)
{
    if (context.programSettings && !context.programSettings->CrsPath.isEmpty())
        return context.programSettings->CrsPath;
    return context.course ? context.course->courseFolder() : QString();
}

void showMessageText(TEventsStg& stg, const QString& text, int pictureWidth, bool pictureLeftOfText)
{
    const MessageLayout layout = messageLayout(pictureWidth, pictureLeftOfText);
    QFont font = stg.MessageText->font();
    // 12 points give (1152+36)/72 = 16 pixels. The size is set on a copy of the label's own font,
    // so its family stays.
    font.setPixelSize(look::pixelsOfPoints(kTextPointSize));
    stg.MessageText->setFont(font);
    stg.MessageText->setText(text);
    stg.MessageText->setGeometry(layout.textLeft, MessageLayout::kTop, layout.textWidth, MessageLayout::kTextHeight);
    stg.MessageText->show();
    if (pictureWidth > 0)
        stg.MessageImg->move(layout.pictureLeft, MessageLayout::kTop);
}

QString messageTextOf(const drill_run::TEvent& drill)
{
    // This replaces the two characters backslash and n, not a real line break. Text wins, and
    // TextString is used only when Text is empty.
    return QString(drill.Text.isEmpty() ? drill.TextString : drill.Text).replace(QLatin1String("\\n"), QLatin1String("\n"));
}

void finishMessagePage(TEventView& view, drill_run::TEvent& drill)
{
    view.setVisible(QStringLiteral("MessageCancelBtn"), drill.ShowCancel);
    view.moveContentsIntoBook(QStringLiteral("MessagePanel"));
    drill.setEventMode(drill_run::emEnd);
}

TMessageEvent::TMessageEvent(TEventView& view, const drill_run::DrillRunContext& context)
    : TEvent(view, context), programFolder(messageProgramFolder(context)), view_(view)
{
}

void TMessageEvent::CreateEvent(const QString& ParamString)
{
    TEvent::CreateEvent(ParamString);
    // A missing parameter gives an empty string, so both flags stay false. Only a trimmed LEFT or
    // ORBITON, in any case, sets them.
    Alignment = ParamList.value(kAlignmentParam).trimmed().compare(QLatin1String("LEFT"), Qt::CaseInsensitive) == 0;
    ActionMode = ParamList.value(kActionParam).trimmed().compare(QLatin1String("ORBITON"), Qt::CaseInsensitive) == 0;
}

int TMessageEvent::loadPicture()
{
    const QString name = ParamList.value(kPictureParam).trimmed();
    if (name.isEmpty())
        return 0;
    // Inside the program folder only; a GIF may also come from the shared images.
    const QString path = course_model::messagePicturePath(programFolder, name);
    if (path.isEmpty())
        return 0;
    QLabel* image = view_.EventsStg().MessageImg;
    // Any name containing gif, anywhere and in any case, goes to QMovie. The movie is parented to
    // the label, and one without a valid first frame is deleted and counts as no picture.
    if (name.contains(QLatin1String("gif"), Qt::CaseInsensitive)) {
        auto* movie = new QMovie(path, QByteArray(), image);
        if (!movie->isValid() || !movie->jumpToFrame(0)) {
            delete movie;
            return 0;
        }
        image->setMovie(movie);
        image->resize(movie->currentPixmap().size());
        movie->start();
    } else {
        const QPixmap picture(path);
        if (picture.isNull())
            return 0;
        image->setPixmap(picture);
        image->resize(picture.size());
    }
    image->show();
    // After the resize this is the picture's width, which messageLayout uses to place the text.
    return image->width();
}

void TMessageEvent::Load()
{
    TEvent::Load();
    const int pictureWidth = loadPicture();
    TEventsStg& stg = view_.EventsStg();
    stg.MessagePageLbl->clear();
    stg.MessageTitleLbl->setText(ParamList.size() >= kTitleParam + 1 ? ParamList[kTitleParam] : QString());
    stg.MessageTitleLbl->adjustSize();
    showMessageText(stg, messageTextOf(*this), pictureWidth, Alignment);
    finishMessagePage(view_, *this);
}

void TMessageEvent::Unload()
{
    // A page that was shown counts as started, though nothing was typed.
    result().Started = true;
    TEvent::Unload();
}

} // namespace drill_engine
