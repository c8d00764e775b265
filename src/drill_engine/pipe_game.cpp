/*
 * Puts the pipe game on a drill page: it owns a PipeGameRules instance and a board widget that
 * paints it, and turns page events into calls on the rules. Load sets the book's colour, builds
 * the board hidden, turns the message card into an instruction card, labels the cells from the
 * learner's layout and prepares level 1 with a 16 ms timer. GameStart restores the card, shows the
 * board and starts the clock. Each timer tick then advances the rules and shows a win or leak
 * message, and GameKey routes keys to speeding up, slowing down, retrying or turning a cell.
 */
#include "drill_engine/pipe_game.h"

#include "drill_engine/book_form.h"
#include "drill_engine/dark_mode.h"
#include "drill_engine/event_view.h"
#include "drill_engine/look.h"
#include "drill_engine/message_event.h"
#include "drill_engine/win_color.h"

#include "typing_data/keydata_ext.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QLabel>

namespace drill_engine {

namespace {

// Played when water leaks and the level is lost.
constexpr int kLeakSound = 4;
// The board fills the page's game area, between its side shadings and
// left of the console's column.
constexpr int kBoardLeft = 16, kBoardTop = 50, kBoardWidth = 566, kBoardHeight = 370;
// The level message stands in the middle of the board, clear of the console.
constexpr int kCardTop = 55, kCardHeight = 250, kMessageLeft = 150;
// About 60 frames a second; each frame advances both the rules and the water animation.
constexpr int kFrameMs = 16;
// $BBGGRR colours.
constexpr quint32 kCardText = 0x306E54, kCardBack = 0xFFF6F3, kDarkBack = 0x999999;
const QChar kEnter(u'\r'), kBackspace(u'\b'), kSpace(u' ');

QString name(const char* n) { return QString::fromLatin1(n); }

// The card's five lines, placed 28 pixels apart from y 58 by Load.
const char* const kInstructions[] = {
    "Water flows from left - connect all pipes together.",
    "Press keys to rotate pipes and connect the flow.",
    "Hit SPACE to speed up the water flow.",
    "Hit BACKSPACE to slow it down.",
    "Be Super Fast!",
};

} // namespace

QString TPipeGame::tilesetFile(const drill_run::DrillRunContext& context)
{
    // With no folder the path is empty, and PipeTiles then draws plain tiles.
    const QString folder = messageProgramFolder(context);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("pipe_tileset.bmp"));
}

TPipeGame::TPipeGame(TEventView& view, const drill_run::DrillRunContext& context, QString tileset)
    : TCustomGameEvent(view, context), game_(*context.workspace.services.random),
      tileset_(tileset.isEmpty() ? tilesetFile(context) : std::move(tileset))
{
    // The rules' trace lines go into this event's trace.
    game_.trace = [this](const QString& line) { traceLine(line); };
}

// Keyboard is made by Load; deleting through the QPointer does nothing if it was never made or is
// already gone.
TPipeGame::~TPipeGame() { delete Keyboard.data(); }

void TPipeGame::labelCells()
{
    // What each key types on the learner's layout, found by its scan code.
    std::array<QString, drill_run::pipes::CellCount> plain, shifted;
    // Without a layout the loop does not run and every label stays empty.
    typing_data::TKeyDataExt* layout = learnerLayout();
    for (int y = 0; layout && y < drill_run::pipes::GridHeight; ++y)
        for (int x = 0; x < drill_run::pipes::GridWidth; ++x) {
            // Each grid cell stands for a physical key, found by scan code; the first non-control
            // key with that code supplies the captions.
            const int scanCode = drill_run::pipes::ScanCodeAt(x, y);
            for (const auto& key : layout->Keys)
                if (key->ScanCode == scanCode && !key->isControlKey()) {
                    plain[size_t(y * drill_run::pipes::GridWidth + x)] =
                        typing_data::TKeyInfoExt::alternatives(key->Captions[0]).value(0).left(1);
                    shifted[size_t(y * drill_run::pipes::GridWidth + x)] =
                        typing_data::TKeyInfoExt::alternatives(key->Captions[1]).value(0).left(1);
                    break;
                }
        }
    // setLabels is called only when at least one cell got a caption.
    const bool any = std::any_of(plain.begin(), plain.end(), [](const QString& s) { return !s.isEmpty(); });
    if (any)
        game_.setLabels(plain, shifted);
}

void TPipeGame::Load()
{
    UseGamePicture = false;
    TCustomGameEvent::Load();
    const bool dark = darkBook();
    if (TBookFormEx* b = book())
        b->SetBackColor(dark ? winColor(kDarkBack) : QColor(Qt::white));

    // Hidden until GameStart, so only the card shows at first.
    Keyboard = new TPipeGameKeyboard(game_, tileset_);
    Keyboard->resize(kBoardWidth, kBoardHeight);
    putInBook(Keyboard, kBoardLeft, kBoardTop);
    Keyboard->hide();

    // The card explains the game: title, five lines, then how to start.
    surface().setText(name("MsgLabel1"), QStringLiteral("WAIT..GENERATING MAZE.."));
    QWidget* card = view().control(name("EventMsg"));
    // Only lines not yet made are created, so a second Load reuses the existing labels.
    for (int i = int(InstrLabels.size()); i < int(std::size(kInstructions)); ++i) {
        auto* line = new QLabel(card);
        line->setObjectName(QStringLiteral("InstrLbl%1").arg(i + 1));
        line->setTextFormat(Qt::PlainText);
        InstrLabels << line;
    }
    int top = 58;
    for (int i = 0; i < int(std::size(kInstructions)); ++i) {
        QLabel* line = InstrLabels[i];
        line->setFont(look::interfaceFont());
        line->setText(QString::fromLatin1(kInstructions[i]));
        line->setGeometry(20, top, 390, 26);
        line->show();
        top += 28;
    }
    // The card's size and its second line's place are saved before the card is enlarged, so
    // GameStart can put them back.
    if (card) {
        messageSize_ = card->size();
        if (QWidget* start = view().control(name("MsgLabel2")))
            messageLinePlace_ = start->pos();
        card->resize(card->width(), kCardHeight);
        card->move(card->x(), kCardTop);
        if (QWidget* start = view().control(name("MsgLabel2")))
            start->move(20, kCardHeight - 40);
        paintCard(dark ? QColor(0x2A, 0x31, 0x3A) : winColor(kCardBack), dark ? QColor(0x9C, 0xE0, 0x8A) : winColor(kCardText));
    }
    labelCells();
    // The level is prepared here, but its clock starts only in GameStart.
    InitializeLevel(1);
    setInterval(kFrameMs);
    // Brought to front so the board and other controls do not cover the card.
    surface().bringToFront(name("EventMsg"));
}

void TPipeGame::InitializeLevel(int level)
{
    game_.InitializeLevel(level);
    if (Keyboard) {
        Keyboard->rotatedInLevel = false;
        Keyboard->update();
    }
    // The title replaces the "generating" text only before the game has begun.
    if (EventMode() == drill_run::emBegin)
        surface().setText(name("MsgLabel1"), QStringLiteral("PIPE MASTER GAME!"));
}

void TPipeGame::GameStart()
{
    // The card becomes the level's message: its explanation goes.
    for (const QPointer<QLabel>& line : std::as_const(InstrLabels))
        if (line)
            line->hide();
    // Restored only if Load saved a valid size.
    if (QWidget* card = view().control(name("EventMsg")); card && messageSize_.isValid())
        card->resize(messageSize_);
    surface().setPosition(name("MsgLabel2"), messageLinePlace_.x(), messageLinePlace_.y());
    Keyboard->show();
    // Lowered so the card and other page controls stay above the board.
    Keyboard->lower();
    game_.StartClock(tickNow());
}

void TPipeGame::showMessage(const QString& line1, const QString& line2)
{
    surface().setText(name("MsgLabel1"), line1);
    surface().setText(name("MsgLabel2"), line2);
    // Level messages move the card to x 150, over the middle of the board.
    if (QWidget* card = view().control(name("EventMsg")))
        card->move(kMessageLeft, card->y());
    surface().setVisible(name("EventMsg"), true);
    surface().bringToFront(name("EventMsg"));
    messageShown_ = true;
}

void TPipeGame::hideMessage()
{
    surface().setVisible(name("EventMsg"), false);
    messageShown_ = false;
}

void TPipeGame::DoGameTimer()
{
    TCustomGameEvent::DoGameTimer();
    if (!Keyboard)
        return;
    Keyboard->advanceAnimation();
    // Frame runs only while a level is in play; after a win or loss the board keeps animating
    // until Enter.
    if (game_.GameStarted && !game_.GameWon && !game_.GameOver) {
        switch (game_.Frame(tickNow())) {
        case drill_run::PipeGameRules::Step::Won:
            setPoints(Points() + game_.WinPoints());
            showMessage(QStringLiteral("Level %1 Complete!").arg(game_.CurrentLevel),
                        QStringLiteral("Press Enter for next level"));
            break;
        case drill_run::PipeGameRules::Step::Lost:
            playSound(kLeakSound);
            showMessage(QStringLiteral("GAME OVER. Water Leak!"),
                        game_.CurrentLevel > 21 ? QStringLiteral("Click Next to Quit.") : QStringLiteral("Press Enter to retry"));
            break;
        case drill_run::PipeGameRules::Step::Running:
            break;
        }
    }
    Keyboard->update();
}

void TPipeGame::GameKey(QChar key)
{
    // With a level won or lost only Enter counts: it starts the next level after a win or the same
    // one after a loss.
    if (game_.GameWon || game_.GameOver) {
        if (key != kEnter)
            return;
        hideMessage();
        InitializeLevel(game_.GameWon ? game_.CurrentLevel + 1 : game_.CurrentLevel);
        game_.StartClock(tickNow());
        return;
    }
    if (key == kSpace) {
        game_.SpeedUp();
    } else if (key == kBackspace) {
        game_.SlowDown();
    } else if (key == kEnter) {
        // Enter during play only closes a message that is still shown.
        if (messageShown_)
            hideMessage();
    } else {
        // Any other key turns the cell bound to it, if any; rotatedInLevel then makes the board
        // show its flowing-water line.
        const drill_run::PipeGameRules::Pressed pressed = game_.Press(key);
        if (pressed.cell) {
            if (pressed.points)
                setPoints(Points() + pressed.points);
            Keyboard->rotatedInLevel = true;
        }
    }
    Keyboard->update();
}

QString TPipeGame::traceState() const
{
    // Counts of cells that water has passed through and cells holding water now, for the trace.
    int passed = 0, water = 0;
    for (int i = 0; i < drill_run::pipes::CellCount; ++i) {
        passed += game_.cell(i).WaterPassed;
        water += game_.cell(i).HasWater;
    }
    return QStringLiteral("level=%1 speed=%2 water=%3 passed=%4 won=%5 over=%6 points=%7")
        .arg(game_.CurrentLevel)
        .arg(game_.WaterFlowSpeed)
        .arg(water)
        .arg(passed)
        .arg(int(game_.GameWon))
        .arg(int(game_.GameOver))
        .arg(Points());
}

} // namespace drill_engine
