/*
 * Runs a WordTris game on a book page: game_ holds the rules, and Board and WordCanvas only mirror
 * it. Load styles the page, the word and the card; GameStart shows the column and the first word;
 * then DoGameTimer and GameKey pass each result of game_ on to redraws, sounds, points and the
 * analyzer. NewWord feeds each word to game_ and the canvas together and resets the timer
 * interval.
 */
#include "drill_engine/wordtris_event.h"

#include "drill_engine/book_form.h"
#include "drill_engine/dark_mode.h"
#include "drill_engine/event_view.h"
#include "drill_engine/look.h"
#include "drill_engine/win_color.h"
#include "drill_engine/word_view_canvas.h"
#include "drill_engine/wordtris_board.h"

#include "analyzer/typing_analyzer.h"
#include "settings/localize.h"
#include "workspace/workspace.h"

#include <QLabel>

namespace drill_engine {

namespace {

constexpr int kTextConfirmation = 143;
constexpr int kTextInstruction1 = 276;
constexpr int kTextCardTitle = 612;
constexpr int kLandedSound = 4, kWrongSound = 3;
// Where the column and the large word stand on the page. On the dark page
// the book's own Next and Cancel stand at 460 (the book adds 6): the word
// ends above them.
constexpr int kBoardLeft = 230, kBoardTop = 61;
constexpr int kWordLeft = 280, kWordTop = 460, kWordTopDark = 400, kWordWidth = 200, kWordHeight = 52;
constexpr int kCardHeight = 230;
// $BBGGRR colours.
constexpr quint32 kCardText = 0x306E54, kCardBack = 0xFFF6F3;
constexpr quint32 kWordBack = 0xFAE5D5, kWordFont = 0xE37015, kBlue = 0xFF0000;

QString name(const char* n) { return QString::fromLatin1(n); }

} // namespace

TWTrisEvent::TWTrisEvent(TEventView& view, const drill_run::DrillRunContext& context)
    : TCustomGameEvent(view, context), game_(context.workspace.texts.T(kTextConfirmation))
{
    WordCanvas = new TWordViewCanvas();
    WordCanvas->setObjectName(QStringLiteral("WordCanvas"));
    Board = new WordTrisBoard();
}

TWTrisEvent::~TWTrisEvent()
{
    // Both widgets are made without a parent, so the event deletes them; a QPointer reads null
    // once its widget is gone, and deleting null does nothing.
    delete WordCanvas.data();
    delete Board.data();
}

void TWTrisEvent::Load()
{
    UseGamePicture = false;
    TCustomGameEvent::Load();
    const bool dark = darkBook();
    const QColor background = dark ? GetDarkModeColor(QColor(Qt::white)) : QColor(Qt::white);
    if (TBookFormEx* b = book())
        b->SetBackColor(background);

    WordCanvas->resize(kWordWidth, kWordHeight);
    WordCanvas->setFont(look::gameWordFont(false, look::pixelsOfPoints(20)));
    WordCanvas->setColor(dark ? 0x000000 : kWordBack);
    WordCanvas->FontColor = kWordFont;
    WordCanvas->HighlightColor = kWordFont;
    WordCanvas->ActiveColor = dark ? 0xFFA040 : kBlue;
    // The canvas expects a space after the word, the key that confirms it.
    WordCanvas->FinishChar = u' ';
    // The dark book shows its own Next and Cancel buttons at the foot of
    // the page, where they would cover the word: it moves up under the column.
    putInBook(WordCanvas, kWordLeft, dark ? kWordTopDark : kWordTop);
    WordCanvas->FontChanged();
    WordCanvas->show();

    Board->setDark(dark);
    Board->setBackground(background);
    DrawRows();

    // The card explains the game: title, three lines, then how to start.
    surface().setText(name("MsgLabel1"), texts().T(kTextCardTitle));
    QWidget* card = view().control(name("EventMsg"));
    int top = 60;
    // Each label shows the next text after kTextInstruction1 and stands 38 pixels below the last,
    // from 60: 60, 98, 136 for three labels.
    for (int i = 0; i < InstrLabels.size(); ++i) {
        QLabel* line = InstrLabels[i];
        line->setFont(look::interfaceFont());
        line->setText(texts().T(kTextInstruction1 + i));
        line->setGeometry(20, top, 390, 34);
        line->show();
        top += 38;
    }
    if (card) {
        // The start label sits 40 pixels above the foot of the 230-pixel card, at 190.
        card->resize(card->width(), kCardHeight);
        if (QWidget* start = view().control(name("MsgLabel2")))
            start->move(20, kCardHeight - 40);
        // The dark counterpart of the pale card would vanish into the page.
        paintCard(dark ? QColor(0x2A, 0x31, 0x3A) : winColor(kCardBack),
                  dark ? QColor(0x9C, 0xE0, 0x8A) : winColor(kCardText));
    }
    surface().bringToFront(name("EventMsg"));
}

void TWTrisEvent::GameStart()
{
    putInBook(Board, kBoardLeft, kBoardTop);
    Board->show();
    // Lowered beneath its siblings, the column leaves the card on top.
    Board->lower();
    NewWord();
}

void TWTrisEvent::NewWord()
{
    const QString word = NextWord(false);
    const quint32 interval = game_.NewWord(word);
    // The font is picked per word, as Devanagari words get their own face, then the margin follows
    // before the text is set.
    WordCanvas->setFont(look::gameWordFont(drill_run::wordtris::isDevanagari(word), look::pixelsOfPoints(20)));
    WordCanvas->FontChanged();
    WordCanvas->setText(word);
    DrawRows();
    setInterval(interval);
}

void TWTrisEvent::DrawRows()
{
    // SplitPoint turns the word and charPosition into the board's 1-based split point.
    const int split = drill_run::wordtris::SplitPoint(game_.CurrentWord, game_.charPosition);
    Board->setRows(game_.Rows(), game_.curWordPosition, split, game_.Confirming());
}

void TWTrisEvent::DoGameTimer()
{
    switch (game_.Frame()) {
    // Only GameOver stops the timer, after a final redraw; Landed redraws through NewWord.
    case drill_run::WordTrisGame::Fall::GameOver:
        DrawRows();
        TimerStop();
        break;
    case drill_run::WordTrisGame::Fall::Landed:
        playSound(kLandedSound);
        NewWord();
        break;
    case drill_run::WordTrisGame::Fall::Moved:
        DrawRows();
        break;
    }
}

void TWTrisEvent::GameKey(QChar key)
{
    const drill_run::WordTrisGame::Typed typed = game_.Key(key, Points());
    // game_ gets the score before the key and returns the change; points are set only when it is
    // non-zero.
    if (typed.pointsChange != 0)
        setPoints(Points() + typed.pointsChange);
    if (!typed.right) {
        playSound(kWrongSound);
        return;
    }
    // The canvas cursor moves once per right key, so it tracks the position in game_.
    WordCanvas->NextChar();
    if (typed.finished) {
        // The finished word and its problem count reach the analyzer before NewWord replaces the
        // word; NewWord redraws, so DrawRows is needed only on the other path.
        analyzer().WordProblem(typed.finishedWord, typed.problem);
        NewWord();
        return;
    }
    DrawRows();
}

QString TWTrisEvent::traceState() const
{
    return QStringLiteral("word=\"%1\" row=%2 pile=%3 level=%4 interval=%5 points=%6 pos=%7")
        .arg(game_.CurrentWord)
        .arg(game_.curWordPosition)
        .arg(game_.BottomWordsList.size())
        .arg(game_.CurLevel, 0, 'f', 2)
        .arg(Interval())
        .arg(Points())
        .arg(game_.charPosition);
}

} // namespace drill_engine
