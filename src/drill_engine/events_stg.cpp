/*
 * Builds in code the holder form that drill pages take their controls from: the console with its
 * typing side and side column, the message page, the tip lines and three cards for messages, goals
 * and goal status. Each control gets an object name, because TEventView finds controls by that
 * name and may move them into the book window; most panels and cards start hidden for the drill to
 * show. Captions come from the language texts by EngineTextNumber; after construction only
 * shadingPictures and setProgressBar act on the built controls.
 */
#include "drill_engine/events_stg.h"

#include "drill_engine/engine_texts.h"
#include "drill_engine/look.h"
#include "drill_engine/win_color.h"
#include "toolbox/language.h"

#include <QPainter>

namespace drill_engine {

namespace {

// The widget is created as a child of parent, so it is deleted with it; its object name is the key
// TEventView looks it up by.
template <class T>
T* named(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The label takes the interface font at a pixel size (13 unless given), is placed by its top-left
// corner and then sized to fit its current text.
QLabel* label(QWidget* parent, const char* name, const QString& text, QPoint at, int pixelSize = 13, bool bold = false)
{
    auto* l = named<QLabel>(parent, name);
    QFont font = look::interfaceFont();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    l->setFont(font);
    l->setText(text);
    l->move(at);
    l->adjustSize();
    return l;
}

TSpeedButton2* button(QWidget* parent, const char* name, const QString& text, const QRect& where)
{
    auto* b = named<TSpeedButton2>(parent, name);
    b->setFramed(true);
    b->setText(text);
    b->setGeometry(where);
    return b;
}

// A plain child QWidget paints no background unless autoFillBackground is on; with it the Window
// colour fills the card.
void fill(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The mark before a drill's instruction: a round badge with a white "i", in
// colours that read on the light and the dark page alike.
QPixmap tipPicture()
{
    const qreal ratio = 2;   // drawn at twice the size, sharp on high-density screens
    QPixmap picture(QSize(24, 24) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1F, 0x5F, 0x9E), 1.2));
    painter.setBrush(QColor(0x3B, 0x82, 0xC4));
    // Coordinates are in the 24 by 24 logical size; the pixel ratio of 2 maps them onto the 48 by
    // 48 pixmap.
    painter.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(10.6, 6.2, 2.8, 2.8));           // the dot
    painter.drawRoundedRect(QRectF(10.7, 10.2, 2.6, 8), 1, 1);   // the stem
    return picture;
}

// A 4 by 4 tile of one colour, used for the progress bars and the goal marks.
QPixmap solid(const QColor& color)
{
    QPixmap picture(4, 4);
    picture.fill(color);
    return picture;
}

QPixmap shading(bool vertical)
{
    // vertical gives a 4 by 32 strip whose gradient runs down from its first stop to white;
    // otherwise 32 by 4, running left to right.
    QPixmap picture(vertical ? 4 : 32, vertical ? 32 : 4);
    QPainter painter(&picture);
    QLinearGradient g(0, 0, vertical ? 0 : 32, vertical ? 32 : 0);
    g.setColorAt(0, QColor(0xEC, 0xEF, 0xF3));
    g.setColorAt(1, Qt::white);
    painter.fillRect(picture.rect(), g);
    return picture;
}

} // namespace

TEventsStg::TEventsStg(const settings::TLocalize& texts)
{
    setObjectName(QStringLiteral("EventsStg"));
    setFont(look::interfaceFont());
    // Both builders read their captions from shown, a DefinedTexts over the given texts, by text
    // number.
    const toolbox::DefinedTexts shown(texts);
    buildConsole(shown);
    buildCards(shown);
}

void TEventsStg::buildConsole(const toolbox::DefinedTexts& texts)
{
    EventConsole = named<QWidget>(this, "EventConsole");
    // The console is 778 by 528: the typing side spans x 0 to 597, the divider line stands at 598
    // and the side column holds panels and buttons from 604 to 770.
    EventConsole->setGeometry(0, 0, 778, 528);

    // Top (40 high) and bottom (30) shadings frame the typing side with the side strips, which
    // cover the 458 rows from 40 to 498; the right strip ends at 582 + 16 = 598.
    TopShadingPic = named<TImageBox>(EventConsole, "TopShadingPic");
    TopShadingPic->setGeometry(0, 0, 590, 40);
    TopShadingPic->setPicture(shading(true));
    bottomShadingPic_ = named<TImageBox>(EventConsole, "BottomShadingPic");
    bottomShadingPic_->setGeometry(0, 498, 590, 30);
    // Bottom and right use the top and left tiles mirrored, so each edge's first stop lies on the
    // outer edge and fades to white inward.
    bottomShadingPic_->setPicture(shading(true).transformed(QTransform().scale(1, -1)));
    leftShadingPic_ = named<TImageBox>(EventConsole, "LeftShadingPic");
    leftShadingPic_->setGeometry(0, 40, 16, 458);
    leftShadingPic_->setPicture(shading(false));
    rightShadingPic_ = named<TImageBox>(EventConsole, "RightShadingPic");
    rightShadingPic_->setGeometry(582, 40, 16, 458);
    rightShadingPic_->setPicture(shading(false).transformed(QTransform().scale(-1, 1)));
    timeShadingPic_ = named<TImageBox>(EventConsole, "TimeShadingPic");
    timeShadingPic_->setGeometry(599, 0, 179, 40);
    timeShadingPic_->setPicture(shading(true));
    DividerLine = named<TShapeBox>(EventConsole, "DividerLine");
    DividerLine->setGeometry(598, 8, 1, 512);

    TimePanel = named<QWidget>(EventConsole, "TimePanel");
    TimePanel->setGeometry(604, 66, 166, 150);
    TimeLbl = label(TimePanel, "TimeLbl", texts.T(kTextTime), {8, 6}, 13, true);
    TimeGraph = named<TPieGauge>(TimePanel, "TimeGraph");
    TimeGraph->setGeometry(8, 30, 56, 56);
    TimeLabel = label(TimePanel, "TimeLabel", QStringLiteral("00:00"), {76, 44}, 24, true);
    PauseBtn = button(TimePanel, "PauseBtn", texts.T(kTextPause), {8, 100, 150, 34});
    PauseBtn->setFont(look::interfaceFont());
    PauseBtn->hide();

    GoalPanel = named<QWidget>(EventConsole, "GoalPanel");
    GoalPanel->setGeometry(604, 8, 166, 52);
    excgoals = label(GoalPanel, "excgoals", texts.T(kTextExerciseGoals), {8, 4}, 13, true);
    ProgressBarPic = named<TImageBox>(GoalPanel, "ProgressBarPic");
    ProgressBarPic->setGeometry(8, 28, 150, 12);
    ProgressBarPic->setPicture(solid(QColor(0xDD, 0xDD, 0xDD)));
    ProgressBarFullPic = named<TImageBox>(GoalPanel, "ProgressBarFullPic");
    // The full bar starts 0 wide over the 150-wide empty one; setProgressBar widens it.
    ProgressBarFullPic->setGeometry(8, 28, 0, 12);
    ProgressBarFullPic->setPicture(solid(QColor(0x3C, 0xA5, 0x4A)));
    GoalPanel->hide();

    // Each row names the member its label is stored into; the titles stand 30 apart, from 230 to
    // 350, in the side column at x 612.
    const struct {
        QLabel** target;
        const char* name;
        int number;
        int top;
    } titles[] = {{&RhythmTitle, "RhythmTitle", kTextRhythm, 230},  {&PointsTitle, "PointsTitle", kTextPoints, 260},
                  {&MissedTitle, "MissedTitle", kTextMissed, 290},  {&TypedTitle, "TypedTitle", kTextTyped, 320},
                  {&CorrectTitle, "CorrectTitle", kTextCorrect, 350}};
    for (const auto& t : titles) {
        *t.target = label(EventConsole, t.name, texts.T(t.number), {612, t.top});
        (*t.target)->hide();
    }
    PointsLabel = label(EventConsole, "PointsLabel", QStringLiteral("0"), {612, 280}, 24, true);
    PointsLabel->hide();

    TypeHerePanel = named<QWidget>(EventConsole, "TypeHerePanel");
    TypeLbl = label(TypeHerePanel, "TypeLbl", texts.T(kTextTypeHere), {0, 0}, 13, true);
    // The hint lies on the typing area until the first key: only as large as
    // its text, so that it covers nothing else of the page.
    TypeHerePanel->setGeometry(QRect(QPoint(20, 56), TypeLbl->size()));
    TypeHerePanel->hide();

    InstructionCard = named<QWidget>(EventConsole, "InstructionCard");
    InstructionCard->setGeometry(20, 10, 566, 40);
    fill(InstructionCard, look::cardColor());
    InstructionCard->hide();

    buildMessagePanel(texts);
    GamePanel = named<QWidget>(EventConsole, "GamePanel");
    GamePanel->setGeometry(0, 0, 598, 528);
    GamePanel->hide();
    NewKeys = named<QWidget>(EventConsole, "NewKeys");
    NewKeys->setGeometry(20, 300, 566, 200);
    NewKeys->hide();

    // Cancel and Next share the bottom of the side column: 80 wide at x 604 and 690, so Next ends
    // at 770 like the panels above.
    CancelEventBtn = button(EventConsole, "CancelEventBtn", texts.T(kTextCancel), {604, 450, 80, 70});
    NextEventBtn = button(EventConsole, "NextEventBtn", texts.T(kTextNext), {690, 450, 80, 70});

    // The tip panel is a child of the form, not of the console, with the typing side's size; its
    // two tip lines lie at y 470 and 498.
    DrillTipPanel = named<QWidget>(this, "DrillTipPanel");
    DrillTipPanel->setGeometry(0, 0, 598, 528);
    TipPic1 = named<TImageBox>(DrillTipPanel, "TipPic1");
    TipPic1->setGeometry(20, 470, 24, 24);
    TipPic1->setPicture(tipPicture());
    TipText1 = label(DrillTipPanel, "TipText1", QString(), {50, 473});
    TipPic2 = named<TImageBox>(DrillTipPanel, "TipPic2");
    TipPic2->setGeometry(20, 498, 24, 24);
    TipPic2->setPicture(tipPicture());
    TipText2 = label(DrillTipPanel, "TipText2", QString(), {50, 501});
    for (QWidget* tip : std::initializer_list<QWidget*>{TipPic1, TipText1, TipPic2, TipText2})
        tip->hide();
}

void TEventsStg::buildCards(const toolbox::DefinedTexts& texts)
{
    EventMsg = named<QWidget>(this, "EventMsg");
    EventMsg->setGeometry(0, 0, 430, 110);
    fill(EventMsg, look::cardColor());
    MsgLabel1 = label(EventMsg, "MsgLabel1", QString(), {20, 18}, 19, true);
    MsgLabel2 = label(EventMsg, "MsgLabel2", QString(), {20, 62}, 14);
    EventMsg->hide();

    ViewGoalMsg = named<QWidget>(this, "ViewGoalMsg");
    ViewGoalMsg->setGeometry(0, 0, 480, 390);
    fill(ViewGoalMsg, look::cardColor());
    ViewGoal_Title = label(ViewGoalMsg, "ViewGoal_Title", texts.T(kTextYourGoal), {20, 14}, 22, true);
    GoalCardTitle1 = label(ViewGoalMsg, "GoalCardTitle1", texts.T(kTextGoalTitleEasy), {20, 70}, 13, true);
    ViewGoal_Objective = label(ViewGoalMsg, "ViewGoal_Objective", QString(), {170, 70});
    GoalCardTitle2 = label(ViewGoalMsg, "GoalCardTitle2", texts.T(kTextGoalTitleMedium), {20, 110}, 13, true);
    ViewGoal_Duration = label(ViewGoalMsg, "ViewGoal_Duration", QString(), {170, 110});
    ViewGoal_OptimizedPic = named<TImageBox>(ViewGoalMsg, "ViewGoal_OptimizedPic");
    ViewGoal_OptimizedPic->setGeometry(420, 106, 22, 22);
    ViewGoal_OptimizedPic->setPicture(solid(QColor(0x3C, 0xA5, 0x4A)));
    GoalCardTitle3 = label(ViewGoalMsg, "GoalCardTitle3", texts.T(kTextGoalTitleHard), {20, 150}, 13, true);
    AccuracyGoalList = named<QListWidget>(ViewGoalMsg, "AccuracyGoalList");
    AccuracyGoalList->setGeometry(170, 150, 290, 84);
    // Space and Enter belong to the card, never to the list.
    AccuracyGoalList->setFocusPolicy(Qt::NoFocus);
    // The begin button is centred in the 480-wide card: 140 + 200 + 140 = 480.
    GoalBeginBtn = button(ViewGoalMsg, "GoalBeginBtn", texts.T(kTextGoalBegin), {140, 300, 200, 56});
    ViewGoalMsg->hide();

    GoalStatusMsg = named<QWidget>(this, "GoalStatusMsg");
    GoalStatusMsg->setGeometry(0, 0, 480, 310);
    fill(GoalStatusMsg, look::cardColor());
    GoalStatus_Pic = named<TImageBox>(GoalStatusMsg, "GoalStatus_Pic");
    GoalStatus_Pic->setGeometry(8, 18, 20, 20);
    GoalStatus_Pic->setPicture(solid(QColor(0x3C, 0xA5, 0x4A)));
    GoalStatus_Title = label(GoalStatusMsg, "GoalStatus_Title", texts.T(kTextGoalStatusTitle), {32, 14}, 22, true);
    GoalStatus_Text = label(GoalStatusMsg, "GoalStatus_Text", texts.T(kTextGoalStatusText), {20, 64}, 14);
    // Word wrap is turned on before the fixed 440 by 80 box is set, so the text wraps in that box
    // rather than keeping the one-line size the helper gave it.
    GoalStatus_Text->setWordWrap(true);
    GoalStatus_Text->setGeometry(20, 64, 440, 80);
    GoalStatus_Disable = named<QCheckBox>(GoalStatusMsg, "GoalStatus_Disable");
    GoalStatus_Disable->setText(QStringLiteral("Do not interrupt exercise when goal is reached"));
    // Like the goal list, the check box takes no focus, so keys typed while the card shows do not
    // toggle it.
    GoalStatus_Disable->setFocusPolicy(Qt::NoFocus);
    GoalStatus_Disable->setGeometry(20, 160, 440, 24);
    // The two buttons are 210 wide at x 20 and 250, leaving 20 between them and 20 to the card's
    // right edge (250 + 210 = 460 of 480).
    GoalStatus_ContinueBtn =
        button(GoalStatusMsg, "GoalStatus_ContinueBtn", texts.T(kTextGoalStatusContinue), {20, 224, 210, 56});
    GoalStatus_ResultsBtn =
        button(GoalStatusMsg, "GoalStatus_ResultsBtn", texts.T(kTextGoalStatusResults), {250, 224, 210, 56});
    GoalStatusMsg->hide();
}

// The page of the message drills. Every text on it comes from course data,
// so the labels show plain text: a title such as "<b>" must not turn into markup.
void TEventsStg::buildMessagePanel(const toolbox::DefinedTexts& texts)
{
    MessagePanel = named<QWidget>(this, "MessagePanel");
    MessagePanel->setGeometry(0, 0, 778, 528);
    fill(MessagePanel, winColor(0xFFF6F3));
    TopshadingMsg = named<TImageBox>(MessagePanel, "TopshadingMsg");
    TopshadingMsg->setGeometry(0, 0, 778, 44);
    TopshadingMsg->setStretch(true);
    QPixmap band(4, 44);
    {
        // Scoped so the painter has finished with band before setPicture takes it.
        QPainter painter(&band);
        QLinearGradient g(0, 0, 0, 44);
        g.setColorAt(0, QColor(0x2E, 0x5E, 0x9E));
        g.setColorAt(1, QColor(0x5B, 0x8C, 0xC8));
        painter.fillRect(band.rect(), g);
    }
    TopshadingMsg->setPicture(band);
    MessageTitleLbl = label(MessagePanel, "MessageTitleLbl", QString(), {150, 2}, 28);
    MessageTitleLbl->setTextFormat(Qt::PlainText);
    QPalette white = MessageTitleLbl->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    MessageTitleLbl->setPalette(white);
    MessageImg = named<QLabel>(MessagePanel, "MessageImg");
    MessageImg->move(30, 80);
    MessageImg->hide();
    MessageText = label(MessagePanel, "MessageText", QString(), {130, 80}, 13);
    MessageText->setTextFormat(Qt::PlainText);
    MessageText->setWordWrap(true);
    MessageText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // As with the goal status text, wrap comes before the fixed 360 by 385 box, which ends at y
    // 465 above the footer.
    MessageText->setGeometry(130, 80, 360, 385);
    Shape8 = named<TShapeBox>(MessagePanel, "Shape8");
    // The footer band covers y 470 to 528 across the page and carries the page label and both
    // buttons.
    Shape8->setGeometry(0, 470, 778, 58);
    Shape8->setBrushColor(Qt::white);
    MessagePageLbl = label(MessagePanel, "MessagePageLbl", QString(), {280, 487});
    MessagePageLbl->setTextFormat(Qt::PlainText);
    MessagePageLbl->setAlignment(Qt::AlignCenter);
    MessagePageLbl->setGeometry(280, 487, 209, 25);
    // Next sits at the right (584 + 180 = 764) and Cancel at the left, 16 from the edge.
    MessageNextBtn = button(MessagePanel, "MessageNextBtn", texts.T(kTextNext), {584, 484, 180, 34});
    MessageCancelBtn = button(MessagePanel, "MessageCancelBtn", texts.T(kTextCancel), {16, 484, 180, 34});
    MessagePanel->hide();
}

QList<TImageBox*> TEventsStg::shadingPictures() const
{
    // The five console shadings, for TEventView to hide on a remote screen or a dark page.
    return {TopShadingPic, bottomShadingPic_, leftShadingPic_, rightShadingPic_, timeShadingPic_};
}

void TEventsStg::setProgressBar(int progress)
{
    // Progress is clamped to 0..100 and counted in whole tenths of 15 pixels: 57 gives 57 / 10 =
    // 5, 5 * 15 = 75 pixels, and 100 fills all 150 of the empty bar.
    ProgressBarFullPic->resize(qBound(0, progress, 100) / 10 * 15, ProgressBarFullPic->height());
}

} // namespace drill_engine
