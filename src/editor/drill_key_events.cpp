/*
 * Filters key presses and input-method commits in a watched drill editor, passing each typed text
 * to the drill page and reporting whether it was refused. A refused key press is replaced by the
 * page's text and consumed. A refused commit has its string rewritten and goes on to the editor.
 */
#include "editor/drill_key_events.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace editor {

DrillKeyEvents::DrillKeyEvents(editor_session::DrillPage& page, std::function<void(bool)> refused, QObject* parent)
    : QObject(parent), page_(page), refused_(std::move(refused))
{
}

void DrillKeyEvents::watch(QObject* editor) { editor->installEventFilter(this); }

bool DrillKeyEvents::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QPlainTextEdit*>(watched);
    // A read-only editor takes no typed text, so its events pass untouched, as do events from any
    // object that is not a QPlainTextEdit.
    if (!editor || editor->isReadOnly())
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shortcuts (copy, paste, undo...) are commands, not typed text.
        if (key->text().isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        // When the outcome is not refused, the key goes on to the editor as typed. When it is
        // refused, outcome.text goes in at the cursor instead, and the event is consumed so the
        // original key never lands.
        const editor_session::TypedKeyOutcome outcome = page_.EditAreaKeyPress(key->text());
        if (refused_)
            refused_(outcome.refused);
        if (!outcome.refused)
            return false;
        editor->textCursor().insertText(outcome.text);
        editor->ensureCursorVisible();
        return true;
    }
    if (event->type() == QEvent::InputMethod) {
        auto* input = static_cast<QInputMethodEvent*>(event);
        if (input->commitString().isEmpty())
            return false;
        const editor_session::TypedKeyOutcome outcome = page_.EditAreaKeyPress(input->commitString());
        if (refused_)
            refused_(outcome.refused);
        // The commit is not consumed. Its string is swapped in place, keeping the replacement
        // range, so the editor applies the page's text within the same input-method edit.
        if (outcome.refused)
            input->setCommitString(outcome.text, input->replacementStart(), input->replacementLength());
        return false;
    }
    return false;
}

} // namespace editor
