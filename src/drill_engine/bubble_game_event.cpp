/*
 * Runs the shared page of the bubble games on top of TCustomGameEvent. CreateEvent picks up the
 * record's characters, and LoadBubblePage builds pictures, colours, buffers and lamps for the
 * current dark setting. ShowInstructions lays out the card, Paint renders each frame, and Unload
 * undoes what the load changed. Paint does nothing until a load has built the pictures and the
 * back buffer.
 */
#include "drill_engine/bubble_game_event.h"

#include "drill_engine/book_form.h"
#include "drill_engine/bubble_paint.h"
#include "drill_engine/bubble_stg.h"
#include "drill_engine/event_view.h"
#include "drill_engine/look.h"
#include "drill_engine/missed_lcd.h"
#include "drill_engine/win_color.h"

#include "drill_run/drill_surface.h"
#include "settings/localize.h"
#include "workspace/workspace.h"

#include <QLabel>

namespace drill_engine {

namespace {

constexpr int kKeysParam = 3, kCharsParam = 4;
constexpr int kTextCardTitle = 612;
constexpr int kEscapeLamps = 6;
// $BBGGRR colours.
constexpr quint32 kPageColor = 0xFFBEB7, kDarkPageColor = 0x402823;
// A card whose first line equals this text folds away as if it had no lines.
const QString kMissingText = QStringLiteral("(Localization error - string missing)");

QString name(const char* n) { return QString::fromLatin1(n); }

} // namespace

TBubbleGameEvent::TBubbleGameEvent(TEventView& view, const drill_run::DrillRunContext& context)
    : TCustomGameEvent(view, context)
{
    BubbleLcd = new TMissedLcd();
    BubbleLcd->setObjectName(QStringLiteral("BubbleLcd"));
}

TBubbleGameEvent::~TBubbleGameEvent() { delete BubbleLcd.data(); }

platform::RandomSource& TBubbleGameEvent::random() const { return *workspace().services.random; }

void TBubbleGameEvent::CreateEvent(const QString& ParamString)
{
    TCustomGameEvent::CreateEvent(ParamString);
    // At least five parameters are needed so that index 4 exists. Parameter 3 is matched after
    // trimming and in any letter case, so " Keys " counts.
    if (ParamList.size() > kCharsParam && ParamList[kKeysParam].trimmed().compare(QLatin1String("keys"), Qt::CaseInsensitive) == 0)
        bubblesChars = ParamList[kCharsParam];
}

void TBubbleGameEvent::LoadBubblePage(int left, int top, int width, int height, int lampsLeft, int lampsTop)
{
    // Unless the game plays words from the record's file, the word file is cleared before the base
    // Load runs.
    if (!WordsFromFile)
        WordFile.clear();
    TCustomGameEvent::Load();
    const bool dark = darkBook();
    // The pictures are rebuilt at each load, so they follow the book's current dark setting.
    stg_ = std::make_unique<TBubbleStg>(dark);
    background_ = winColor(dark ? kDarkPageColor : kPageColor);
    if (TBookFormEx* b = book())
        b->SetBackColor(background_);
    // The game paints its whole area: the frame of the typing area goes.
    for (const char* shading : {"TopShadingPic", "BottomShadingPic", "LeftShadingPic", "RightShadingPic"})
        surface().setVisible(name(shading), false);
    // A picture that reaches the book's title hides it while the game is on.
    if (TBookFormEx* b = book(); b && b->TitleLbl && b->TitleLbl->isVisible()
                                 && b->TitleLbl->geometry().intersects(QRect(left, top, width, height))) {
        b->TitleLbl->hide();
        // This flag lets Unload show the title again only when this load hid it.
        titleHidden_ = true;
    }
    if (GamePicture) {
        GamePicture->resize(width, height);
        putInBook(GamePicture, left, top);
        GamePicture->lower();
        // The card stands alone on the page until the game starts.
        GamePicture->hide();
    }
    GameArea = QImage(width, height, QImage::Format_RGB32);
    GameArea.fill(background_);
    // The back buffer is left unfilled here, because PaintBubbleScene fills it on every frame.
    BackBuffer = QImage(width, height, QImage::Format_RGB32);

    BubbleLcd->SetPictures(stg_->BubbleOff, stg_->BubbleOn);
    BubbleLcd->SetTotal(kEscapeLamps);
    BubbleLcd->SetMissed(0);
    putInBook(BubbleLcd, lampsLeft, lampsTop);
    BubbleLcd->show();
    surface().setVisible(name("MissedTitle"), true);
    paintCard(cardColor(), Qt::white);
}

QColor TBubbleGameEvent::cardColor() const
{
    // White on the pale page colour would hardly read: a deeper tone of it.
    return darkBook() ? QColor(0x3A, 0x44, 0x80) : QColor(0x4A, 0x55, 0xB0);
}

void TBubbleGameEvent::placeConsole(QPoint points, QPoint missed)
{
    // The labels are fitted to their text before they are placed, and the points number sits 20
    // pixels below its title.
    for (const char* label : {"PointsTitle", "PointsLabel", "MissedTitle"})
        if (auto* l = qobject_cast<QLabel*>(view().control(name(label))))
            l->adjustSize();
    surface().setPosition(name("PointsTitle"), points.x(), points.y());
    surface().setPosition(name("PointsLabel"), points.x(), points.y() + 20);
    surface().setPosition(name("MissedTitle"), missed.x(), missed.y());
}

void TBubbleGameEvent::ShowInstructions(const QStringList& lines, int cardHeight)
{
    QWidget* card = view().control(name("EventMsg"));
    // The card folds when there are no lines, or when the first line is empty or is the
    // missing-string text. In that case the title is blank too.
    const bool folded = lines.isEmpty() || lines.first().isEmpty() || lines.first() == kMissingText;
    surface().setText(name("MsgLabel1"), folded ? QString() : texts().T(kTextCardTitle));
    // A card of more lines than the base made gets the rest.
    while (card && InstrLabels.size() < lines.size()) {
        auto* line = new QLabel(card);
        line->setObjectName(QStringLiteral("InstrLbl%1").arg(InstrLabels.size() + 1));
        line->setTextFormat(Qt::PlainText);
        line->setWordWrap(true);
        InstrLabels << line;
    }
    // Lines stack from y = 60 in steps of 38, each 390 x 34, so three lines sit at 60, 98 and 136.
    int top = 60;
    for (int i = 0; i < InstrLabels.size(); ++i) {
        QLabel* line = InstrLabels[i];
        const QString text = folded || i >= lines.size() ? QString() : lines[i];
        line->setFont(look::interfaceFont());
        line->setText(text);
        line->setGeometry(20, top, 390, 34);
        line->setVisible(!text.isEmpty());
        top += 38;
    }
    if (card) {
        // A folded card keeps a height of 1. The start label goes 40 pixels above the card's
        // bottom edge.
        card->resize(card->width(), folded ? 1 : cardHeight);
        if (QWidget* start = view().control(name("MsgLabel2")))
            start->move(20, cardHeight - 40);
        paintCard(cardColor(), Qt::white);
    }
    surface().bringToFront(name("EventMsg"));
}

void TBubbleGameEvent::GameStart()
{
    if (GamePicture)
        GamePicture->show();
}

void TBubbleGameEvent::Paint(const QList<drill_run::Tbubble>& bobs, const QList<drill_run::Tbubble>& bubbles)
{
    // Nothing is drawn before the first load, or after Unload has cleared the back buffer.
    if (!stg_ || BackBuffer.isNull())
        return;
    PaintBubbleScene(BackBuffer, background_, bobs, bubbles, *stg_);
    GameArea = BackBuffer;
    DrawGame();
}

void TBubbleGameEvent::Unload()
{
    surface().setVisible(name("MissedTitle"), false);
    TCustomGameEvent::Unload();
    if (BubbleLcd)
        BubbleLcd->hide();
    if (TBookFormEx* b = book(); b && titleHidden_)
        b->TitleLbl->show();
    titleHidden_ = false;
    // A null back buffer makes later Paint calls return at once until the next load.
    BackBuffer = QImage();
}

} // namespace drill_engine
