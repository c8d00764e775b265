#pragma once
// The drill page's key-introduction page: which keys the keyboard shows,
// whether the learner presses them, and the message text.
#include "editor_session/drill_page.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace editor {

class DrillKeyIntroPage : public QWidget {
    Q_OBJECT
public:
    DrillKeyIntroPage(editor_session::DrillPage& page, QWidget* parent = nullptr);

    void fill(const editor_session::DrillShowView& view);
    QPlainTextEdit* memo() const { return memo_; }

    std::function<void()> edited;
    std::function<void(const QString&)> textChanged;

private:
    void IntroNewKeysClick();
    void IntroPressClick();

    editor_session::DrillPage& page_;
    // Radio clicks while the page is being filled are the program's, not the author's.
    bool filling_ = false;
    QRadioButton* enter_ = nullptr;
    QRadioButton* space_ = nullptr;
    QRadioButton* newKeys_ = nullptr;
    QRadioButton* other_ = nullptr;
    QLineEdit* customKeys_ = nullptr;
    QRadioButton* press_ = nullptr;
    QRadioButton* show_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
};

} // namespace editor
