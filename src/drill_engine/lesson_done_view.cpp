#include "drill_engine/lesson_done_view.h"

#include "drill_engine/win_color.h"
#include "toolbox/language.h"
#include "typing_data/gui/keyboard.h"
#include "typing_data/user_current.h"
#include "workspace/workspace.h"

namespace drill_engine {

namespace {

constexpr int kTextNextLesson = 1727;
constexpr int kTextCourseDone = 1726;
constexpr int kTextAllLessonsDone = 1729;
constexpr int kTextCourseCompleted = 1728;
constexpr quint32 kKeyboardColor = 0xADCEA5;
const QRect kKeyboardRoom(140, 150, 500, 200);

// The keyboard in the middle of its room, as high as its keys at the room's
// width: its colour then shows between the keys as the keyboard's case, not
// as a band under them.
QRect keyboardPlace(QSize keys)
{
    if (keys.width() <= 0 || keys.height() <= 0)
        return kKeyboardRoom;
    const double scale = qMin(double(kKeyboardRoom.width()) / keys.width(), double(kKeyboardRoom.height()) / keys.height());
    const int height = qMin(kKeyboardRoom.height(), int(keys.height() * scale + 0.5));
    return QRect(kKeyboardRoom.left(), kKeyboardRoom.top() + (kKeyboardRoom.height() - height) / 2,
                 kKeyboardRoom.width(), height);
}

} // namespace

TLessonDone::TLessonDone(TBookFormEx& book, workspace::Workspace& workspace) : TCustomBookView(book, workspace) {}

TLessonDone::~TLessonDone() = default;

void TLessonDone::Load()
{
    TCustomBookView::Load();
    form_ = std::make_unique<TLessonViewStg>(workspace().texts);
    TLessonViewStg& f = *form_;
    NoButtons();
    MenuVisible = false;
    f.LessonDonePanel->raise();

    TBookFormEx* b = book();
    // The page has its own heading; a title left by the page before it (the
    // last drill's result page) would stand above it.
    if (b)
        b->SetTitle(QString());
    const bool dark = b && b->DarkMode();
    typing_data::CurrentUser& current = workspace().learner;
    KeyboardPic = current.keyData ? std::make_unique<typing_data::gui::TKeyboard>(current.keyData.get(), form_.get(), dark)
                                  : std::make_unique<typing_data::gui::TKeyboard>(form_.get());
    KeyboardPic->setObjectName(QStringLiteral("KeyboardPic"));
    KeyboardPic->OneColor = workspace().settings.DisableColorKeyboard;
    KeyboardPic->hide();
    QPalette pal = KeyboardPic->palette();
    pal.setColor(KeyboardPic->backgroundRole(), winColor(kKeyboardColor));
    KeyboardPic->setPalette(pal);
    KeyboardPic->setAutoFillBackground(true);
    KeyboardPic->setGeometry(keyboardPlace(KeyboardPic->sizeHint()));
    if (typing_data::TUser* user = current.user.get()) {
        const QString studied = user->StudiedKeys(user->KeyLevelGoing());
        KeyboardPic->ActivateChars(studied);
        KeyboardPic->MarkKeys(studied, QString(), QString(), 0);
    }

    const toolbox::DefinedTexts texts = shownTexts();
    f.MessageText->setText(texts.T(kTextNextLesson));
    f.NextLessonNameLbl->setText(lesname);
    if (lastone) {
        f.NextLessonNameLbl->setText(texts.T(kTextCourseCompleted));
        f.NextLes->setText(QString());
        f.MessageTitleLbl->setText(texts.T(kTextCourseDone));
        f.MessageText->setText(texts.T(kTextAllLessonsDone));
    }
    routeGenericClick(f.StartBtn);
    routeGenericClick(f.CancelBtn);
    // Alone at the foot of the page, the two read as buttons only with their frames.
    f.StartBtn->setFramed(true);
    f.CancelBtn->setFramed(true);
    if (b) {
        b->MoveContents(f.LessonDonePanel);
        b->MoveControl(KeyboardPic.get());
        KeyboardPic->move(keyboardPlace(KeyboardPic->sizeHint()).topLeft());
        KeyboardPic->raise();
        KeyboardPic->show();
        KeyboardPic->update();
        b->ControlsToFront();
    }
}

void TLessonDone::Unload()
{
    TCustomBookView::Unload();
    if (KeyboardPic)
        KeyboardPic->hide();
}

} // namespace drill_engine
