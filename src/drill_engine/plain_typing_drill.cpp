/*
 * Runs a timed typing event on the type-here panel. Each printable key is compared with the
 * character at the current position: a match moves on by one, anything else counts an error. The
 * text is redrawn as rich text after every counted key, and the timer stops once the whole text is
 * typed. Unload writes the key count and the errors into the result record.
 */
#include "drill_engine/plain_typing_drill.h"

#include "drill_engine/event_view.h"
#include "drill_engine/look.h"
#include "typing_data/result_item.h"

namespace drill_engine {

TPlainTypingDrill::TPlainTypingDrill(TEventView& view, const drill_run::DrillRunContext& context)
    : TTimedEvent(view, context)
{
    QWidget* panel = view.EventsStg().TypeHerePanel;
    textLabel_ = new QLabel(panel);
    textLabel_->setObjectName(QStringLiteral("PlainTypingText"));
    textLabel_->setFont(look::textFont());
    textLabel_->setWordWrap(true);
    textLabel_->setTextFormat(Qt::RichText);
    textLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    textLabel_->setGeometry(0, 28, panel->width(), panel->height() - 28);
}

void TPlainTypingDrill::Load()
{
    TTimedEvent::Load();
    PauseWait = drill_run::kTypingPauseWait;
    surface().setVisible(QStringLiteral("TypeHerePanel"), true);
    position_ = 0;
    showText();
}

void TPlainTypingDrill::KeyPressed(QChar& key)
{
    TTimedEvent::KeyPressed(key);
    // Control characters (Enter, Backspace, Tab) are not part of this text.
    if (key.isNull() || key.unicode() < 0x20 || EventMode() == drill_run::emEnd || Text.isEmpty())
        return;
    KeyStroke();
    ++typed_;
    // A wrong key leaves the position where it is, so the learner must still type the expected
    // character.
    if (position_ < Text.size() && key == Text.at(position_))
        ++position_;
    else
        ++errors_;
    setCompleted(GetCompleted());
    showText();
    // The position grows only on a match, so the timer stops only when every character has been
    // typed correctly.
    if (position_ >= Text.size())
        TimerStop();
}

void TPlainTypingDrill::Unload()
{
    TTimedEvent::Unload();
    if (ResultItem) {
        ResultItem->GrossHits = typed_;
        ResultItem->Errors = errors_;
    }
}

// One page of the text at a time: laying out a long text again at every
// key would cost more than a keystroke may.
void TPlainTypingDrill::showText()
{
    if (!textLabel_)
        return;
    // The page holds the 600 characters that contain the position. For example, at position 1234:
    // start is 1200, done covers 1200 to 1233, next is the character at 1234, and rest covers 1235
    // to 1799. At position 1200, done is empty.
    constexpr qsizetype kPage = 600;
    const qsizetype start = position_ / kPage * kPage;
    const QString done = Text.mid(start, position_ - start).toHtmlEscaped();
    const QString next = Text.mid(position_, 1).toHtmlEscaped();
    const QString rest = Text.mid(position_ + 1, start + kPage - position_ - 1).toHtmlEscaped();
    // Each part is HTML-escaped before it goes into the markup, so characters such as "<" in the
    // text show as written.
    textLabel_->setText(QStringLiteral("<span style=\"color:#2e7d32\">%1</span><u><b>%2</b></u>%3").arg(done, next, rest));
}

} // namespace drill_engine
