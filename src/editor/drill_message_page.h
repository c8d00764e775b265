#pragma once
// The drill page's message page: title, the picture or HTML file list and
// the message text of "MESSAGE" and "HTMLMESSAGE" drills.
#include "editor_session/drill_page.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace editor {

class DrillMessagePage : public QWidget {
    Q_OBJECT
public:
    DrillMessagePage(editor_session::DrillPage& page, QWidget* parent = nullptr);

    void fill(const editor_session::DrillShowView& view);
    QPlainTextEdit* memo() const { return memo_; }

    std::function<void()> edited;
    // The author changed the memo's text.
    std::function<void(const QString&)> textChanged;
    // A chosen HTML file was loaded into the memo: the drill's text, unchanged.
    std::function<void(const QString&)> fileLoaded;

private:
    editor_session::DrillPage& page_;
    QString kind_;
    QLineEdit* title_ = nullptr;
    QLabel* folder_ = nullptr;
    QListWidget* files_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
};

} // namespace editor
