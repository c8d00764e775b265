#pragma once
// The drill page's new-keys page: the key series of a "NEWKEYS" drill, its
// repeat counts and "Generate Drill".
#include "editor_session/drill_page.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace editor {

class DrillNewKeysPage : public QWidget {
    Q_OBJECT
public:
    DrillNewKeysPage(editor_session::DrillPage& page, QWidget* parent = nullptr);

    void fill(const editor_session::DrillShowView& view);
    QPlainTextEdit* memo() const { return memo_; }

    std::function<void()> edited;
    std::function<void(const QString&)> textChanged;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // "Generate Drill": key series from the review data, four keys and a space at a time.
    void generate();

    editor_session::DrillPage& page_;
    QPlainTextEdit* memo_ = nullptr;
    QLineEdit* repeats_ = nullptr;
    QLineEdit* maxRepeats_ = nullptr;
    QPushButton* generate_ = nullptr;
    bool seriesFontSet_ = false;
};

} // namespace editor
