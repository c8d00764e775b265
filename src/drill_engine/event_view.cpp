/*
 * Joins a drill to the book window: TEventView is both the book view the drill runs in and the
 * surface through which the drill changes its controls. The constructor indexes the named widgets
 * of its TEventsStg holder once, so a surface call finds a control by name wherever it has since
 * moved; an unknown name or a widget of the wrong type makes the call do nothing. View events are
 * passed on to the drill given by setDrill, and each forward is skipped while no drill is set.
 */
#include "drill_engine/event_view.h"

#include "drill_engine/book_form.h"
#include "drill_engine/look.h"
#include "drill_engine/remote_session.h"
#include "drill_run/event.h"
#include "drill_run/timed_event.h"
#include "workspace/workspace.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>

namespace drill_engine {

TEventView::TEventView(TBookFormEx& book, workspace::Workspace& workspace)
    : TCustomBookView(book, workspace), holder_(std::make_unique<TEventsStg>(workspace.texts))
{
    Name = QStringLiteral("EventView");
    // The controls move between the holder and the book: they are found by
    // name once, wherever they are later.
    for (QWidget* widget : holder_->findChildren<QWidget*>())
        if (!widget->objectName().isEmpty() && !controls_.contains(widget->objectName()))
            controls_.insert(widget->objectName(), widget);
    // With no drill, cancel stays as the caller passed it; a drill's CloseQuery may set it to keep
    // the view open.
    OnCloseQuery = [this](bool& cancel) {
        if (drill_)
            drill_->CloseQuery(cancel);
    };
}

TEventView::~TEventView() = default;

void TEventView::setDrill(drill_run::TEvent* drill)
{
    drill_ = drill;
    // timed_ is null unless the drill is a TTimedEvent, so for other drills the goal-card buttons
    // do nothing.
    timed_ = dynamic_cast<drill_run::TTimedEvent*>(drill);
}

QWidget* TEventView::control(const QString& name) const
{
    return controls_.value(name);
}

void TEventView::Load()
{
    TCustomBookView::Load();
    routeDrillControls();
    if (drill_)
        drill_->Load();
}

void TEventView::AfterLoad()
{
    TCustomBookView::AfterLoad();
    if (drill_)
        drill_->AfterLoad();
}

void TEventView::Unload()
{
    // The drill unloads first so its result is filled before onUnloaded is told; the base view
    // unloads last.
    if (drill_)
        drill_->Unload();
    if (onUnloaded)
        onUnloaded();
    TCustomBookView::Unload();
}

void TEventView::ButtonClick(QObject* Sender)
{
    // The drill gets the sender's object name, such as "PauseBtn", and tells its buttons apart by
    // it; a null sender reaches only the base view.
    TCustomBookView::ButtonClick(Sender);
    if (drill_ && Sender)
        drill_->ButtonClick(Sender->objectName());
}

// The console's buttons, the pause button and the goal cards talk to the drill.
void TEventView::routeDrillControls()
{
    TEventsStg& stg = *holder_;
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             stg.MessageNextBtn, stg.MessageCancelBtn, stg.NextEventBtn, stg.CancelEventBtn, stg.PauseBtn})
        routeClick(button);
    // Connected directly: a goal-card click calls the timed drill's GoalCardButtonClick with the
    // button's object name.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             stg.GoalBeginBtn, stg.GoalStatus_ContinueBtn, stg.GoalStatus_ResultsBtn})
        keepRouting(QObject::connect(button, &QAbstractButton::clicked, button, [this, button] {
            if (timed_)
                timed_->GoalCardButtonClick(button->objectName());
        }));
    // Row -1, which the list reports when it is cleared or has no current row, is never passed on.
    keepRouting(QObject::connect(stg.AccuracyGoalList, &QListWidget::currentRowChanged, stg.AccuracyGoalList,
                                 [this](int row) {
                                     // Only the learner's choice changes the level, not the drill's own selection.
                                     if (drill_ && !routingGoalList_ && row >= 0)
                                         drill_->GoalLevelChanged(row);
                                 }));
}

void TEventView::prepareDrillBook()
{
    // The shadings are soft light gradients: costly on a remote screen, and
    // on a dark page a grey frame round it.
    if (RemoteDesktop() || (book() && book()->DarkMode()))
        for (TImageBox* picture : holder_->shadingPictures())
            picture->hide();
    // The drill page has neither the view's menu nor its buttons, and the book's menu and title
    // are cleared.
    MenuVisible = false;
    NoButtons();
    if (TBookFormEx* b = book()) {
        b->SetMenuVisible(false);
        b->SetTitle(QString());
        // Each key pressed in the book reaches the drill here; key is a reference, so the drill
        // sees and may change it first.
        b->keyRouting().keyPressed = [this](QObject*, QChar& key) {
            if (drill_)
                drill_->KeyPressed(key);
            // A drill takes every character it is given.
            if (!key.isNull())
                key = QChar();
        };
    }
}

void TEventView::useDrillBackground()
{
    if (TBookFormEx* b = book())
        b->SetBackColor(look::drillBackColor());
}

void TEventView::setText(const QString& name, const QString& text)
{
    QWidget* c = control(name);
    // Only a label without word wrap is refitted to its text; a wrapped label keeps its box, and
    // other kinds of control ignore the text.
    if (auto* label = qobject_cast<QLabel*>(c)) {
        label->setText(text);
        if (!label->wordWrap())
            label->adjustSize();
    } else if (auto* button = qobject_cast<QAbstractButton*>(c)) {
        button->setText(text);
    }
}

void TEventView::setVisible(const QString& name, bool visible)
{
    if (QWidget* c = control(name))
        c->setVisible(visible);
}

bool TEventView::isVisible(const QString& name) const
{
    QWidget* c = control(name);
    // An unknown name reads as hidden; isHidden looks only at the control's own flag, so a control
    // inside a hidden panel can still count as visible.
    return c && !c->isHidden();
}

void TEventView::setLeft(const QString& name, int left)
{
    if (QWidget* c = control(name))
        c->move(left, c->y());
}

void TEventView::setPosition(const QString& name, int left, int top)
{
    if (QWidget* c = control(name))
        c->move(left, top);
}

void TEventView::moveToPlaceOf(const QString& name, const QString& other)
{
    QWidget* c = control(name);
    QWidget* place = control(other);
    // pos() is relative to the other control's parent, so the places match only when both share a
    // parent.
    if (c && place)
        c->move(place->pos());
}

void TEventView::setWidth(const QString& name, int width)
{
    if (QWidget* c = control(name))
        c->resize(width, c->height());
}

void TEventView::placeInBook(const QString& name, int left, int top)
{
    QWidget* c = control(name);
    if (!c)
        return;
    c->move(left, top);
    // A control already in the book's Book area is only moved; any other is handed to MoveControl
    // after it has its position.
    if (TBookFormEx* b = book(); b && c->parentWidget() != b->Book)
        b->MoveControl(c);
}

void TEventView::moveContentsIntoBook(const QString& panel)
{
    if (TBookFormEx* b = book())
        b->MoveContents(control(panel));
}

void TEventView::bringToFront(const QString& name)
{
    if (QWidget* c = control(name))
        c->raise();
}

void TEventView::setChecked(const QString& name, bool checked)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control(name)))
        button->setChecked(checked);
}

bool TEventView::isChecked(const QString& name) const
{
    auto* button = qobject_cast<QAbstractButton*>(control(name));
    return button && button->isChecked();
}

void TEventView::setItems(const QString& name, const QStringList& items)
{
    if (auto* list = qobject_cast<QListWidget*>(control(name))) {
        // The flag is up while clear, addItems and setCurrentRow change the row, so those changes
        // do not reach the drill as a new goal level.
        routingGoalList_ = true;
        list->clear();
        list->addItems(items);
        routingGoalList_ = false;
    }
}

void TEventView::setItemIndex(const QString& name, int index)
{
    if (auto* list = qobject_cast<QListWidget*>(control(name))) {
        routingGoalList_ = true;
        list->setCurrentRow(index);
        routingGoalList_ = false;
    }
}

void TEventView::setGauge(const QString& name, int maxValue, int value)
{
    if (auto* gauge = qobject_cast<TPieGauge*>(control(name))) {
        gauge->setMaximum(maxValue);
        gauge->setValue(value);
    }
}

} // namespace drill_engine
