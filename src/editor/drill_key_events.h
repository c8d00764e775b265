#pragma once
// The event filter that keeps keys the learner has not met out of a drill
// text. Typed keys arrive as key presses; dead keys and compose sequences
// arrive as input-method commits, so both are looked at.
#include "editor_session/drill_page.h"

#include <QObject>
#include <functional>

namespace editor {

class DrillKeyEvents : public QObject {
    Q_OBJECT
public:
    // `page` decides; `refused` hears after every typed text whether a key was refused.
    DrillKeyEvents(editor_session::DrillPage& page, std::function<void(bool refused)> refused, QObject* parent = nullptr);

    // Watches a text editor (QPlainTextEdit) of the drill page.
    void watch(QObject* editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    editor_session::DrillPage& page_;
    std::function<void(bool)> refused_;
};

} // namespace editor
