/*
 * Runs the text drills that show one block of text at a time. TTextBlockEvent takes single lines
 * through drill_run::nextTextLine, and TSentenceEvent draws them in a larger font.
 * TParagraphEvent2 takes whole paragraphs through drill_run::nextParagraph and adds an on-screen
 * keyboard, which lights the pressed key until an application-wide filter reports its release. In
 * each drill, Load resets CurPtr and the credit, then shows the first block; each TextFinished
 * pauses the timer and fetches the next block. Progress is always worked out from PrevPtr, the
 * start of the block on screen.
 */
#include "drill_engine/text_block_event.h"

#include "drill_engine/book_form.h"
#include "drill_engine/event_view.h"
#include "drill_engine/keyboard_page_layout.h"
#include "drill_engine/look.h"
#include "drill_engine/remote_session.h"
#include "drill_engine/typing_canvas.h"
#include "drill_engine/view_canvas.h"
#include "workspace/workspace.h"
#include "drill_run/text_blocks.h"

#include "typing_data/gui/keyboard.h"
#include "typing_data/result_item.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <cmath>

namespace drill_engine {

namespace {

QString name(const char* n) { return QString::fromLatin1(n); }

// The paragraph drills' model and typing areas, one above the other, the
// keyboard under them.
constexpr int kParagraphModelTop = 20, kParagraphTypingTop = 180, kParagraphAreaHeight = 150;

// Both drill types use this label; it has no parent, so each event deletes it in its destructor.
QLabel* makeCopyrightLabel()
{
    auto* label = new QLabel();
    label->setObjectName(QStringLiteral("CopyrightLbl"));
    // The credit comes from course data: never read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(look::interfaceFont());
    label->resize(500, 20);
    return label;
}

// 100 less the share of the text from the block shown to the end.
int completedFrom(int prevPtr, const QString& text)
{
    // An empty text counts as done, which also keeps the division below from dividing by zero.
    if (text.isEmpty())
        return 100;
    // Example: a text of 200 characters with the block starting at 50 gives rest = 150 / 200 * 100
    // = 75, so 25 is returned.
    const double rest = double(text.size() - prevPtr) / double(text.size()) * 100.0;
    return 100 - int(std::nearbyint(rest));
}

} // namespace

// ---------------------------------------------------------------------------
// TTextBlockEvent

TTextBlockEvent::TTextBlockEvent(TEventView& view, const drill_run::DrillRunContext& context)
    : TCustomTextEvent(view, context)
{
    CopyrightLbl = makeCopyrightLabel();
}

// The QPointer gives null if the label was already destroyed elsewhere, and deleting null does
// nothing.
TTextBlockEvent::~TTextBlockEvent() { delete CopyrightLbl.data(); }

void TTextBlockEvent::Load()
{
    // The base Load runs first because it sizes and places ViewCanvas, which the next line then
    // shortens to 200 pixels so the credit label fits below it at 250.
    TCustomTextEvent::Load();
    ViewCanvas->resize(ViewCanvas->width(), 200);
    putInBook(CopyrightLbl, 20, 250);
    CopyrightLbl->clear();
    CopyrightLbl->show();
    ErrorsMade = false;
    Repeats = 0;
    // These counters must be reset before nextBlock, which reads the text from CurPtr onward.
    CurPtr = 0;
    CurCopyright.clear();
    nextBlock();
}

void TTextBlockEvent::nextBlock()
{
    drill_run::TextBlock block = drill_run::nextTextLine(Text, CurPtr, CurCopyright);
    // The end of the text is marked as complete, whether or not it starts again.
    if (!block.found) {
        setCompleted(100);
        result().Completed = true;
        if (RepeatText) {
            // Once more from the start; a text without a typeable line ends
            // the drill instead of starting again for ever.
            CurPtr = 0;
            block = drill_run::nextTextLine(Text, CurPtr, CurCopyright);
        }
    }
    if (block.found) {
        PrevPtr = block.start;
        CurLine = block.text;
        ViewCanvas->SetText(CurLine, 0);
    } else if (EventMode() != drill_run::emEnd) {
        TimerStop();
    }
    // This runs even when no block was found, so the last credit stays on screen.
    CopyrightLbl->setText(CurCopyright);
}

void TTextBlockEvent::KeyPressed(QChar& key)
{
    TCustomTextEvent::KeyPressed(key);
    // This happens after the base has handled the key, so any key that got through restarts a
    // timer left paused at a block change.
    if (!key.isNull() && EventMode() == drill_run::emPaused)
        TimerStart();
}

void TTextBlockEvent::TextFinished()
{
    // The base sets SkipNextSample, so the gap before the first key of the new line is not counted
    // as rhythm.
    TCustomTextEvent::TextFinished();
    // The interval statistics start afresh with the new line.
    TimerPause();
    nextBlock();
}

// Because PrevPtr marks the start of the block on screen, progress grows one whole block at a
// time.
int TTextBlockEvent::GetCompleted() const { return completedFrom(PrevPtr, Text); }

void TSentenceEvent::Load()
{
    TTextBlockEvent::Load();
    QFont font = ViewCanvas->font();
    // This uses 26 points when the model font is at its large 18-point size, and 20 points
    // otherwise.
    font.setPixelSize(look::pixelsOfPoints(modelFontPixels() == look::pixelsOfPoints(18) ? 26 : 20));
    ViewCanvas->setFont(font);
    ViewCanvas->FontChanged();
    // The line is set again after the font change so it is laid out in the new font.
    ViewCanvas->SetText(CurLine, 0);
    MaxRepeats = 0;
    RepeatRight = false;
}

// ---------------------------------------------------------------------------
// TParagraphEvent2

// Watches the book window's key releases for the on-screen keyboard; the
// releases an auto-repeating key sends while held down are not releases.
class TParagraphEvent2::KeyUpFilter : public QObject {
public:
    // The filter sits on the application because key releases go to whichever widget has focus.
    explicit KeyUpFilter(TParagraphEvent2& drill) : drill_(drill) { qApp->installEventFilter(this); }
    ~KeyUpFilter() override
    {
        if (qApp)
            qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyRelease || !watched->isWidgetType())
            return false;
        TBookFormEx* book = drill_.book();
        if (!book || static_cast<QWidget*>(watched)->window() != book)
            return false;
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
            drill_.KeyReleased();
        // Returning false lets every event go on to its target; the filter only watches.
        return false;
    }

private:
    TParagraphEvent2& drill_;
};

TParagraphEvent2::TParagraphEvent2(TEventView& view, const drill_run::DrillRunContext& context)
    : TCustomTextEvent(view, context)
{
    CopyrightLbl = makeCopyrightLabel();
}

TParagraphEvent2::~TParagraphEvent2()
{
    // The filter is removed before the keyboard it reaches is deleted, so no release can call back
    // into a half-destroyed drill.
    keyUp_.reset();
    delete MyKeyboard.data();
    delete CopyrightLbl.data();
}

void TParagraphEvent2::CreateEvent(const QString& ParamString)
{
    TCustomTextEvent::CreateEvent(ParamString);
    autoloop = true;
    // The learner's layout is used when there is one; otherwise the keyboard uses its own default.
    if (typing_data::TKeyDataExt* layout = learnerLayout())
        MyKeyboard = new typing_data::gui::TKeyboard(layout, nullptr, darkBook());
    else
        MyKeyboard = new typing_data::gui::TKeyboard();
    MyKeyboard->setObjectName(QStringLiteral("MyKeyboard"));
    MyKeyboard->OneColor = workspace().settings.DisableColorKeyboard;
}

void TParagraphEvent2::Load()
{
    // The model stays hidden while it is resized and moved, and is shown again only once the first
    // paragraph is set.
    ViewCanvas->hide();
    TCustomTextEvent::Load();
    // The shading as the page's foot, where it suits: not on a dark page or a remote screen.
    surface().setVisible(name("BottomShadingPic"), !darkBook() && !RemoteDesktop());
    CopyrightLbl->hide();
    ForceEnter = true;
    const int fontPixels = look::pixelsOfPoints(17);
    QFont font = ViewCanvas->font();
    font.setPixelSize(fontPixels);
    ViewCanvas->setFont(font);
    ViewCanvas->resize(ViewCanvas->width(), kParagraphAreaHeight);
    putInBook(ViewCanvas, 40, kParagraphModelTop);
    ViewCanvas->FontChanged();
    TypingCanvas->setFont(font);
    TypingCanvas->resize(TypingCanvas->width(), kParagraphAreaHeight);
    putInBook(TypingCanvas, 40, kParagraphTypingTop);
    TypingCanvas->FontChanged();
    TypingCanvas->ClearText();
    showDividerAboveTyping();
    // A new filter is made on each Load; Unload drops it.
    keyUp_ = std::make_unique<KeyUpFilter>(*this);
    if (MyKeyboard) {
        // Under the typing area, inside the page's frame.
        const QRect keys = layOutKeyboardBelow(kParagraphTypingTop + kParagraphAreaHeight + 4, MyKeyboard->sizeHint());
        MyKeyboard->resize(keys.size());
        putInBook(MyKeyboard, keys.left(), keys.top());
        // The page's own colour between the keys, dark or light.
        const TBookFormEx* b = book();
        QPalette colors = MyKeyboard->palette();
        colors.setColor(MyKeyboard->backgroundRole(),
                        b ? b->Book->palette().color(QPalette::Window) : look::drillBackColor());
        MyKeyboard->setPalette(colors);
        MyKeyboard->setAutoFillBackground(true);
        // If no characters are under study, every key is active.
        if (CharsStudied.isEmpty())
            MyKeyboard->ActivateAll();
        else
            MyKeyboard->ActivateChars(CharsStudied);
        MyKeyboard->show();
    }
    CurPtr = 0;
    CurCopyright.clear();
    nextParagraph();
    ViewCanvas->show();
    surface().placeInBook(name("TypeHerePanel"), 150, 245);
}

void TParagraphEvent2::nextParagraph()
{
    // When the text is used up and it does not repeat, nothing more is read.
    if (CurPtr >= Text.size() && !RepeatText) {
        if (EventMode() != drill_run::emEnd)
            TimerStop();
        return;
    }
    drill_run::TextBlock block = drill_run::nextParagraph(Text, CurPtr, CurCopyright);
    // A paragraph that reaches the end of the text is still shown. With repeat on, the next call
    // starts again from 0, and the text is read again at once only when this read found nothing.
    if (CurPtr >= Text.size()) {
        setCompleted(100);
        result().Completed = true;
        if (RepeatText) {
            CurPtr = 0;
            // A text without a typeable line ends the drill instead of
            // starting again for ever.
            if (!block.found)
                block = drill_run::nextParagraph(Text, CurPtr, CurCopyright);
        }
    }
    if (!block.found) {
        if (EventMode() != drill_run::emEnd)
            TimerStop();
        return;
    }
    PrevPtr = block.start;
    CurLine = block.text;
    ViewCanvas->SetText(CurLine, 0);
    CopyrightLbl->setText(CurCopyright);
}

void TParagraphEvent2::KeyPressed(QChar& key)
{
    TCustomTextEvent::KeyPressed(key);
    if (key.isNull())
        return;
    if (EventMode() == drill_run::emPaused)
        TimerStart();
    if (MyKeyboard)
        MyKeyboard->setDownKey(QString(key));
}

void TParagraphEvent2::KeyReleased()
{
    if (MyKeyboard)
        MyKeyboard->setDownKey(QString());
}

void TParagraphEvent2::TextFinished()
{
    TCustomTextEvent::TextFinished();
    // The typing area starts empty for each paragraph.
    TypingCanvas->ClearText();
    TimerPause();
    nextParagraph();
}

void TParagraphEvent2::Unload()
{
    // The filter goes first, so key releases stop reaching the keyboard before it is deleted
    // below.
    keyUp_.reset();
    TCustomTextEvent::Unload();
    // The sub-type is set after the base Unload has filled in the result.
    result().SubType = QStringLiteral("PG");
    // Once the keyboard is deleted, its QPointer turns null, so the destructor's delete then does
    // nothing.
    delete MyKeyboard.data();
}

int TParagraphEvent2::GetCompleted() const { return completedFrom(PrevPtr, Text); }

} // namespace drill_engine
