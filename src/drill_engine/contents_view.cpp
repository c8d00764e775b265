/*
 * Builds the lesson and review pages that list a lesson's exercises. TCustomContentsView::Load
 * creates the holder form and a new exercise list, styles both for light or dark mode, marks done
 * exercises from the learner's results and wires the lesson buttons. Unload puts the Next button's
 * caption back and copies the chosen exercise into VExercise. A click on the list acts as the
 * book's Next button, CompletedBtn closes with kCompletedResult and a lesson button closes with
 * kLessonChosenResult after moving BookMark. TChpContentsView adds course progress and the lesson
 * title, and TReviewContentsView adds six index gauges.
 */
#include "drill_engine/contents_view.h"

#include "analyzer/typing_analyzer.h"
#include "course_model/bookmark.h"
#include "course_model/chapter.h"
#include "course_model/contents.h"
#include "course_model/lesson_run.h"
#include "drill_engine/dark_mode.h"
#include "drill_engine/look.h"
#include "drill_engine/remote_session.h"
#include "drill_engine/win_color.h"
#include "toolbox/format.h"
#include "toolbox/language.h"
#include "typing_data/results.h"
#include "typing_data/user.h"
#include "workspace/workspace.h"

#include <QCoreApplication>
#include <cmath>

namespace drill_engine {

namespace {

// Ids of texts in the shown language, looked up through shownTexts().T.
constexpr int kTextStart = 413;
constexpr int kTextLesson = 396;
constexpr int kTextOK = 1173;
// Link colours of the list rows, as numbers for winColor; the second one is used in dark mode.
constexpr quint32 kLinkColor = 0x840000;
constexpr quint32 kLinkColorDark = 0xFFCC99;
// The list shows at most this many rows and sits at a fixed place and width on the lesson panel;
// its height is left as the list sets it.
constexpr int kMaxListRows = 12;
constexpr int kListX = 120;
constexpr int kListY = 138;
constexpr int kListWidth = 350;

// False without a learner or without results, so with no learner every exercise counts as not
// done.
bool exerciseChecked(const typing_data::TUser* user, const QString& course, int lesson, int exercise)
{
    return user && user->Results && user->Results->ExerciseChecked(course, lesson, exercise);
}

} // namespace

TCustomContentsView::TCustomContentsView(TBookFormEx& book, workspace::Workspace& workspace)
    : TCustomBookView(book, workspace)
{
}

TCustomContentsView::~TCustomContentsView() = default;

void TCustomContentsView::Load()
{
    TCustomBookView::Load();
    TBookFormEx* b = book();
    form_ = std::make_unique<TLessonViewStg>(workspace().texts);
    TLessonViewStg& f = *form_;
    if (b) {
        // The Next button's caption is kept so that Unload can put it back; while the page is
        // shown the button carries the start text.
        TmpCaption = b->NextBtn->text();
        b->NextBtn->setText(shownTexts().T(kTextStart));
    }
    // Cancel is false for the lesson page and true for the review page, set by their constructors
    // before Load runs.
    SetShowCancel(Cancel);
    f.InfoPanel->setCurrentIndex(0);
    // CompletedBtn keeps its own x and takes the Next lesson button's y.
    f.CompletedBtn->move(f.CompletedBtn->x(), f.NextLessonBtn->y());
    routeClick(f.CompletedBtn);
    if (BookMark)
        f.LessonNameLbl->setText(BookMark->LessonInfo);

    const bool dark = b && b->DarkMode();
    // Each Load makes a new list on the lesson panel; assigning it frees the previous one.
    list_ = std::make_unique<TExerciseList>(f.LessonPanel);
    list_->setObjectName(QStringLiteral("ExerciseList"));
    // Dark mode hides Shape9 and takes the second set of row pictures and the dark link colour.
    if (dark) {
        f.Shape9->hide();
        list_->NewPic = f.NewPic2;
        list_->NewSelPic = f.NewSelPic2;
        list_->DonePic = f.DonePic2;
        list_->DoneSelPic = f.DoneSelPic2;
        list_->LinkColor = winColor(kLinkColorDark);
    } else {
        f.Shape9->show();
        f.LessonPanel->setAutoFillBackground(true);   // its own colour, not its parent's
        list_->NewPic = f.NewPic;
        list_->NewSelPic = f.NewSelPic;
        list_->DonePic = f.DonePic;
        list_->DoneSelPic = f.DoneSelPic;
        list_->LinkColor = winColor(kLinkColor);
    }
    // The list's Window colour is the drill background, dark-converted in dark mode, the same as
    // useDrillBackground gives the page.
    QPalette pal = list_->palette();
    pal.setColor(QPalette::Window, dark ? GetDarkModeColor(look::drillBackColor()) : look::drillBackColor());
    list_->setPalette(pal);
    list_->setGeometry(kListX, kListY, kListWidth, list_->height());
    list_->SetTabs(35, 75, 270);
    // Rows are 2 pixels taller than the row picture, so a 16-pixel picture gives 18-pixel rows.
    list_->SetRowHeight(f.NewPic.height() + 2);
    list_->SetMaxRows(kMaxListRows);
    // The chapter is set first; the completion loop below runs over the rowCount the list has
    // after it.
    list_->SetChapter(VChapter);
    list_->SetActiveExercise(VExercise);
    // Rows are numbered from 1, as exercises are in the results, and each gets its done mark for
    // the bookmarked course and lesson.
    if (BookMark)
        for (int i = 1; i <= list_->rowCount(); ++i)
            list_->SetCompleted(i, exerciseChecked(workspace().learner.user.get(), BookMark->CourseID,
                                                   BookMark->Chapter, i));
    list_->setCursor(Qt::PointingHandCursor);
    // The book is looked up when the click comes, so if there is no book by then the click does
    // nothing.
    auto next = [this] {
        if (TBookFormEx* b = book())
            ButtonClick(b->NextBtn);
    };
    list_->OnClick = next;
    list_->OnDblClick = next;

    // The lesson buttons: numbered by their names, one per lesson of the course.
    const course_model::TContents* course = VChapter ? VChapter->Parent : nullptr;
    const QStringList titles = course ? course->GetChapterList(false, false) : QStringList();
    const int current = BookMark ? BookMark->Chapter : 0;
    for (TSpeedButton2* button : f.NaviPanel->findChildren<TSpeedButton2*>()) {
        const QString name = button->objectName().toUpper();
        if (!name.startsWith(QLatin1String("LESSONNAVI")))
            continue;
        // The number follows the ten letters of LESSONNAVI: LESSONNAVI03 gives 3, while
        // LESSONNAVIX gives 0 and that button is hidden.
        const int n = name.mid(10, 2).toInt();   // not a number: 0
        // Buttons beyond the course's lesson count are hidden; the current lesson's button stays
        // visible but disabled.
        if (n >= 1 && n <= titles.size()) {
            button->setToolTip(titles[n - 1]);
            // n counts from 1, lessonButtonClick takes the index counted from 0.
            keepRouting(QObject::connect(button, &QAbstractButton::clicked, [this, n] { lessonButtonClick(n - 1); }));
            button->setEnabled(n != current);
        } else {
            button->hide();
        }
    }
    if (b) {
        // The panel moves onto the book page; ControlsToFront then raises the book's own controls
        // above it.
        b->MoveContents(f.LessonPanel);
        // The shadings lie under the book's title and everything else.
        for (TImageBox* picture : f.shadingPictures())
            picture->lower();
        b->ControlsToFront();
    }
}

// The page's ground: the drill background, in dark mode its dark form (the
// dark row pictures and link colour are made for it).
static void useDrillBackground(TBookFormEx& book)
{
    book.SetBackColor(book.DarkMode() ? GetDarkModeColor(look::drillBackColor()) : look::drillBackColor());
}

// tag is the lesson's index counted from 0. The bookmark moves to that lesson's first exercise
// before the page closes, so the caller finds the new position in BookMark.
void TCustomContentsView::lessonButtonClick(int tag)
{
    if (!BookMark)
        return;
    // A refused jump does nothing and says nothing.
    if (course_model::chapterLockRefuses(
            {workspace().learner.user.get(), workspace().settings.PolicySettings.get()}, BookMark->CourseID,
            BookMark->Chapter, tag + 1))
        return;
    BookMark->Chapter = tag + 1;
    BookMark->Exercise = 1;
    if (list_)
        list_->SetActiveExercise(1);
    SetCloseResult(kLessonChosenResult);
}

void TCustomContentsView::KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    TCustomBookView::KeyDown(Sender, Key, Shift);
    // After the base class has seen the key, the list ignores keys held with Shift, Ctrl or Alt.
    if (!list_ || (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return;
    const int active = list_->ActiveExercise();
    switch (Key) {
    case Qt::Key_Up:
        // Up stops at the first row.
        list_->SetActiveExercise(std::max(1, active - 1));
        break;
    case Qt::Key_Down:
        list_->SetActiveExercise(active + 1);
        break;
    case Qt::Key_Home:
    case Qt::Key_PageUp:
        list_->SetActiveExercise(1);
        break;
    case Qt::Key_End:
    case Qt::Key_PageDown:
        list_->SetActiveExercise(list_->rowCount());
        break;
    default:
        return;
    }
    // A handled key is set to 0 so that nothing else acts on it; unhandled keys return above and
    // keep their value.
    Key = 0;
}

void TCustomContentsView::ButtonClick(QObject* Sender)
{
    // The base class handles every button first; CompletedBtn, found by its object name, also sets
    // the close result.
    TCustomBookView::ButtonClick(Sender);
    if (Sender && Sender->objectName() == QLatin1String("CompletedBtn"))
        SetCloseResult(kCompletedResult);
}

void TCustomContentsView::Unload()
{
    TCustomBookView::Unload();
    if (TBookFormEx* b = book())
        b->NextBtn->setText(TmpCaption);
    if (list_) {
        // VExercise keeps the chosen row for ActiveExercise() after the page has closed; the list
        // is only hidden and the view still owns it.
        VExercise = list_->ActiveExercise();
        list_->hide();
    }
}

// --- the lesson page ---------------------------------------------------------

TChpContentsView::TChpContentsView(TBookFormEx& book, workspace::Workspace& workspace)
    : TCustomContentsView(book, workspace)
{
    Cancel = false;
}

// Walks every exercise of every lesson. An exercise is done when it is checked or lies in a lesson
// before the bookmarked one; unchecked exercises from the bookmarked lesson on add their duration,
// plus the course margin if dynamic. Example: two lessons of three exercises, bookmark at lesson
// 2, one of its exercises checked: 4 done of 6 gives 66 percent by integer division, and the two
// open exercises give the minutes.
TChpContentsView::Progress TChpContentsView::courseProgress(const course_model::TChapter& lesson,
                                                            const course_model::TBookMark& progress,
                                                            const typing_data::TUser* learner)
{
    Progress result;
    const course_model::TContents* course = lesson.Parent;
    // A lesson without a parent course gives 0 percent and 0 minutes.
    if (!course)
        return result;
    int total = 0, done = 0;
    for (size_t l = 0; l < course->Chapters.size(); ++l) {
        const int number = int(l) + 1;
        const auto& exercises = course->Chapters[l]->Exercises;
        for (size_t e = 0; e < exercises.size(); ++e) {
            ++total;
            const bool checked = exerciseChecked(learner, progress.CourseID, number, int(e) + 1);
            if (checked || number < progress.Chapter)
                ++done;
            if (!checked && number >= progress.Chapter)
                result.minutesLeft += exercises[e]->VDuration
                                      + (exercises[e]->DynamicDuration ? course->DynamicDurationMargin : 0);
        }
    }
    // A course without exercises has made no progress to show.
    result.percent = total > 0 ? done * 100 / total : 0;
    return result;
}

void TChpContentsView::Load()
{
    TCustomContentsView::Load();
    NoButtons();
    TBookFormEx* b = book();
    TLessonViewStg& f = *form_;
    if (b)
        useDrillBackground(*b);
    // The lesson page lies on the drill background set just above.
    f.lessonPanelTakeParentColor();
    // Soft gradients cost much to send to a remote screen.
    if (RemoteDesktop())
        for (TImageBox* picture : f.shadingPictures())
            picture->hide();
    if (b && b->DarkMode()) {
        QPalette pal = f.CourseProgressBar->palette();
        pal.setColor(QPalette::Highlight, winColor(kLinkColor));
        pal.setColor(QPalette::Base, Qt::black);
        f.CourseProgressBar->setPalette(pal);
    }
    if (VChapter && BookMark) {
        const Progress progress = courseProgress(*VChapter, *BookMark, workspace().learner.user.get());
        f.CourseProgressBar->setValue(progress.percent);
        const QString hours = QStringLiteral(" h");
        // TimeStudied is divided by 60 and rounded half away from zero: 5430 gives 90.5 and so 91.
        f.CourseDone->setText(toolbox::FormatMinSec(int(std::lround(BookMark->TimeStudied / 60.0)), hours));
        f.CourseLeft->setText(toolbox::FormatMinSec(progress.minutesLeft, hours));
        // Both times are hidden when the bookmark's LessonDuration is 0.
        f.CourseDone->setVisible(BookMark->LessonDuration != 0);
        f.CourseLeft->setVisible(BookMark->LessonDuration != 0);
    }
    // Only the course's last lesson can be declared completed.
    f.CompletedBtn->setVisible(!SkipNext);
    f.InfoPanel->show();
    // Pending events, such as painting the panel just shown, are handled before the title is set.
    QCoreApplication::processEvents();
    if (VChapter) {
        // RevisionMode 2 shows the title alone; otherwise the lesson text, the chapter number and
        // a colon come before it.
        const bool review = BookMark && BookMark->RevisionMode == 2;
        f.LessonNameLbl->setText(review ? VChapter->Title
                                        : shownTexts().T(kTextLesson) + QString::number(VChapter->ChapterNumber)
                                              + QStringLiteral(": ") + VChapter->Title);
    }
    if (b && BookMark) {
        // The width limit of 420 holds only while the course name is set and is reset to 0 right
        // after.
        b->MaxTitleWidth = 420;
        b->SetTitle(BookMark->CourseName);
        b->MaxTitleWidth = 0;
    }
}

// --- the review page ---------------------------------------------------------

TReviewContentsView::TReviewContentsView(TBookFormEx& book, workspace::Workspace& workspace)
    : TCustomContentsView(book, workspace)
{
    Cancel = true;
}

void TReviewContentsView::Load()
{
    TCustomContentsView::Load();
    TBookFormEx* b = book();
    TLessonViewStg& f = *form_;
    f.NaviPanel->hide();
    // The info panel shows its second page here, the one the lesson page leaves at the first.
    f.InfoPanel->setCurrentIndex(1);
    // The shadings suit only the light page on a local screen; without them
    // the page lies on the drill background.
    const bool plain = (b && b->DarkMode()) || RemoteDesktop();
    for (TImageBox* picture : f.shadingPictures())
        picture->setVisible(!plain);
    if (plain)
        f.setLessonPanelColor(look::drillBackColor());
    // CompletedBtn serves as the OK button on this page.
    f.CompletedBtn->setText(shownTexts().T(kTextOK));
    const std::pair<QProgressBar*, int> gauges[] = {
        {f.KeyIndexGraph, StartKeyIndex},         {f.KeyIndexGraph2, CurKeyIndex},
        {f.CapitalIndexGraph, StartCapitalIndex}, {f.CapitalIndexGraph2, CurCapitalIndex},
        {f.WordIndexGraph, StartWordIndex},       {f.WordIndexGraph2, CurWordIndex},
    };
    for (const auto& [gauge, value] : gauges) {
        // The bar is clamped to 0..100, but its colour comes from the unclamped value: 130 fills
        // the bar and is coloured as 130.
        gauge->setValue(std::clamp(value, 0, 100));
        TLessonViewStg::setGaugeColor(gauge, winColor(workspace().analyzer.IndexColor(value)));
    }
    f.InfoPanel->show();
    QCoreApplication::processEvents();
    f.ChangeCourseBtn->hide();
}

} // namespace drill_engine
