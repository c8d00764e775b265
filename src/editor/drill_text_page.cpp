#include "editor/drill_text_page.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QHBoxLayout>

namespace editor {

DrillTextPage::DrillTextPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TextEditorPage"));
    editArea_ = new QPlainTextEdit(this);
    editArea_->setObjectName(QStringLiteral("EditArea"));
    // The area grows up to the width of the drill's kind; the stretch takes the rest.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editArea_, 1);
    layout->addStretch(0);
}

void DrillTextPage::fill(const editor_session::DrillShowView& view)
{
    const QSignalBlocker block(editArea_);
    QFont font(view.fontFamily);
    if (view.fontSize > 0)
        font.setPointSize(view.fontSize);
    editArea_->setFont(font);
    editArea_->setLineWrapMode(view.wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // The width the drill shows its text in; a narrower pane shrinks the area.
    editArea_->setMaximumWidth(view.areaWidth);
    editArea_->setMinimumWidth(qMin(view.areaWidth, 180));
    editArea_->setPlainText(view.text);
    editArea_->setEnabled(view.areaEnabled);
}

} // namespace editor
