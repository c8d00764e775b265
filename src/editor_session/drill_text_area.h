#pragma once
// The text of the drill text file open in the drill page. The page fills it
// when it opens the file and keeps it in step with every change the author
// makes (editing area, memos, generated text); Save All writes it back and
// Undo reads the file into it again. The session's g_Changed says whether
// it differs from the file.
#include <QString>

namespace editor_session {

struct DrillTextArea {
    QString text;            // as the editing area shows it: "\n" line breaks, "(C) " lines
    QString kind;            // the drill's kind word, upper-case
    bool wordWrap = false;   // flowing-text kinds wrap their lines
};

} // namespace editor_session
