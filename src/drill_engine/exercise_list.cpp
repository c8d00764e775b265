/*
 * Keeps four parallel string lists, one entry per exercise (IDs, Names, Durations, VCompleted),
 * all rebuilt together by SetChapter, and paints VVisibleRows of them starting after topRow_. Rows
 * and ActiveExercise are 1-based while the lists are 0-based, hence the row - 1 indexing.
 * SetMaxRows, SetVisibleRows and SetActiveExercise all pass through scrollToActive, so the
 * selected row stays inside the shown window, and resizeToRows keeps the height at visible rows
 * times row height. clicked_ is set by the first OnClick or OnDblClick and never cleared here, so
 * a control hands on at most one of them.
 */
#include "drill_engine/exercise_list.h"

#include "course_model/chapter.h"
#include "course_model/contents.h"
#include "drill_engine/look.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace drill_engine {

TExerciseList::TExerciseList(QWidget* parent) : QWidget(parent)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    // 10 points of the design; the platform's own scaling does the rest.
    QFont f = look::interfaceFont();
    f.setPixelSize(look::pixelsOfPoints(10));
    setFont(f);
    resizeToRows();
}

QString TExerciseList::durationText(int minutes, bool dynamicDuration, int margin)
{
    // E.g. 5 minutes with margin 3 give "5 - 8 min." for a dynamic duration and "5 min."
    // otherwise; zero or fewer minutes give no text.
    if (minutes <= 0)
        return {};
    if (dynamicDuration)
        return QString::number(minutes) + QStringLiteral(" - ") + QString::number(minutes + margin)
               + QStringLiteral(" min.");
    return QString::number(minutes) + QStringLiteral(" min.");
}

void TExerciseList::SetTabs(int ATab1, int ATab2, int ATab3)
{
    Tab1 = ATab1;
    Tab2 = ATab2;
    Tab3 = ATab3;
    update();
}

void TExerciseList::SetRowHeight(int value)
{
    // A positive height also keeps the division in mousePressEvent valid.
    if (value <= 0)
        return;
    VRowHeight = value;
    resizeToRows();
}

void TExerciseList::SetMaxRows(int value)
{
    if (value < 0)
        return;
    VMaxRows = value;
    // The visible rows follow the row count up to the maximum: 4 exercises with MaxRows 10 show 4
    // rows, 15 show 10 and scroll.
    SetVisibleRows(rowCount());
}

void TExerciseList::SetVisibleRows(int value)
{
    VVisibleRows = std::clamp(value, 0, VMaxRows);
    scrollToActive();
    resizeToRows();
}

void TExerciseList::resizeToRows()
{
    resize(width(), VVisibleRows * VRowHeight);
    update();
}

void TExerciseList::SetChapter(course_model::TChapter* chapter)
{
    VChapter = chapter;
    IDs.clear();
    Names.clear();
    Durations.clear();
    VCompleted.clear();
    if (chapter) {
        // The range of a dynamic duration comes from the chapter's parent; without a parent it is
        // 0.
        const int margin = chapter->Parent ? chapter->Parent->DynamicDurationMargin : 0;
        for (const auto& ex : chapter->Exercises) {
            // IDs read as chapter and exercise number, e.g. "3.2".
            IDs << QString::number(chapter->ChapterNumber) + u'.' + QString::number(ex->VID);
            Names << ex->ExerciseType;
            Durations << durationText(ex->VDuration, ex->DynamicDuration, margin);
            // Every exercise starts as not done; SetCompleted marks it afterwards.
            VCompleted << QString();
        }
    }
    // The scroll goes back to the top before SetVisibleRows works it out for the new rows.
    topRow_ = 0;
    SetVisibleRows(rowCount());
}

void TExerciseList::SetActiveExercise(int value)
{
    if (value == VActiveExercise)
        return;
    // Capped by the exercises, not by the rows shown: a long lesson scrolls.
    VActiveExercise = std::max(1, std::min(value, std::max(rowCount(), 1)));
    scrollToActive();
    update();
}

void TExerciseList::scrollToActive()
{
    if (VVisibleRows <= 0) {
        topRow_ = 0;
        return;
    }
    // Scrolls as little as needed: with 8 rows shown, topRow_ 0 and row 11 active, topRow_ becomes
    // 3 and rows 4 to 11 show; a row above the window becomes the first shown, and the clamp keeps
    // the window within the rows.
    if (VActiveExercise > topRow_ + VVisibleRows)
        topRow_ = VActiveExercise - VVisibleRows;
    if (VActiveExercise >= 1 && VActiveExercise <= topRow_)
        topRow_ = VActiveExercise - 1;
    topRow_ = std::clamp(topRow_, 0, std::max(0, rowCount() - VVisibleRows));
}

bool TExerciseList::Completed(int index) const
{
    // value() gives an empty string out of range, so rows before 1 or past the end read as not
    // done.
    return VCompleted.value(index - 1) == QLatin1String("T");
}

void TExerciseList::SetCompleted(int index, bool value)
{
    if (index < 1 || index > rowCount() || Completed(index) == value)
        return;
    VCompleted[index - 1] = value ? QStringLiteral("T") : QString();
    update();
}

void TExerciseList::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The font's character height in pixels, as the row text is centred on it.
    const int fontHeight = font().pixelSize();
    QFont bold = font();
    bold.setBold(true);
    QFont link = font();
    link.setUnderline(true);
    for (int shown = 1; shown <= VVisibleRows; ++shown) {
        const int row = topRow_ + shown;
        if (row > rowCount())
            break;
        const bool selected = row == VActiveExercise;
        const QPixmap& pic = Completed(row) ? (selected ? DoneSelPic : DonePic) : (selected ? NewSelPic : NewPic);
        const int top = (shown - 1) * VRowHeight;
        if (!pic.isNull())
            p.drawPixmap(0, top, pic);
        const int picHeight = pic.isNull() ? VRowHeight : pic.height();
        // The text sits at the free height divided by 2.2, a little above true centring: a
        // 22-pixel picture with a 13-pixel font gives 9 / 2.2, rounded to 4.
        const int textTop = top + int(std::lround((picHeight - fontHeight) / 2.2));
        auto draw = [&](const QFont& f, const QColor& colour, int x, const QString& text) {
            p.setFont(f);
            p.setPen(colour);
            p.drawText(x, textTop + QFontMetrics(f).ascent(), text);
        };
        draw(bold, palette().color(QPalette::WindowText), Tab1, IDs[row - 1]);
        draw(font(), palette().color(QPalette::WindowText), Tab3, Durations[row - 1]);
        draw(link, LinkColor, Tab2, Names[row - 1]);
    }
}

void TExerciseList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || VRowHeight <= 0)
        return;
    // E.g. y 45 with 20-pixel rows and topRow_ 2 gives row 2 + 2 + 1 = 5; a press below the last
    // row leaves pressed_ unset, so its release does nothing.
    const int row = topRow_ + int(event->position().y()) / VRowHeight + 1;
    if (row > rowCount())
        return;
    SetActiveExercise(row);
    pressed_ = true;
}

void TExerciseList::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    // A release outside the control cancels the click.
    if (!rect().contains(event->position().toPoint()) || clicked_)
        return;
    clicked_ = true;
    if (OnClick)
        OnClick();
}

void TExerciseList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first click of the pair has closed the page already; its second
    // press must not act on it again.
    if (event->button() != Qt::LeftButton || clicked_)
        return;
    clicked_ = true;
    if (OnDblClick)
        OnDblClick();
}

} // namespace drill_engine
