#pragma once
// What a page says, for checking it from a shell: one line per visible named
// control with its path of named parents, its geometry in its parent and its
// text (a label's or button's text, an edit's content, a list's items, a
// choice's current entry, a typing canvas's words, a gauge's value).
class QWidget;

namespace coursewright {

void dumpControls(QWidget* window);

} // namespace coursewright
