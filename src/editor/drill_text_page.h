#pragma once
// The drill page's text editor: the editing area that holds the drill's text
// file, sized and set in the font of the drill's kind.
#include "editor_session/drill_page.h"

#include <QWidget>

class QPlainTextEdit;

namespace editor {

class DrillTextPage : public QWidget {
    Q_OBJECT
public:
    explicit DrillTextPage(QWidget* parent = nullptr);

    void fill(const editor_session::DrillShowView& view);
    QPlainTextEdit* editArea() const { return editArea_; }

private:
    QPlainTextEdit* editArea_ = nullptr;
};

} // namespace editor
