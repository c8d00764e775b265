/*
 * Shows a drill's advanced text in a word-wrapped, top-aligned plain-text label, filled from the
 * drill view.
 */
#include "editor/drill_advanced_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace editor {

DrillAdvancedPage::DrillAdvancedPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AdvancedPage"));
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("AdvancedText"));
    // The keys shown come from course data.
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addStretch(1);
}

void DrillAdvancedPage::fill(const editor_session::DrillShowView& view)
{
    QString text = view.advancedText;
    // CRLF pairs are reduced to single newlines before display, so each line break reaches the
    // label as one newline.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text_->setText(text);
}

} // namespace editor
