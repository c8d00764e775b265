#include "editor/drill_text_page.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace editor {

DrillTextPage::DrillTextPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TextEditorPage"));
    editArea_ = new QPlainTextEdit(this);
    editArea_->setObjectName(QStringLiteral("EditArea"));
    // A drill text file carries its own line breaks, and the drill shows its
    // lines as they are stored: the area never wraps them, so the author sees
    // each line whole (a long one scrolls sideways) and in columns that line up.
    editArea_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The area grows up to the width of the drill's kind; the stretch takes the rest.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editArea_, 1);
    layout->addStretch(0);
}

void DrillTextPage::fill(const editor_session::DrillShowView& view)
{
    const QSignalBlocker block(editArea_);
    // Fixed pitch at the size of the drill's kind: the drill's own face says
    // nothing about where its lines end.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    if (view.fontSize > 0)
        font.setPointSize(view.fontSize);
    editArea_->setFont(font);
    // The width the drill shows its text in; a narrower pane shrinks the area.
    editArea_->setMaximumWidth(view.areaWidth);
    editArea_->setMinimumWidth(qMin(view.areaWidth, 180));
    editArea_->setPlainText(view.text);
    editArea_->setEnabled(view.areaEnabled);
}

} // namespace editor
