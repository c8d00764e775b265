/*
 * Shows a fixed title and text as a book page with only the Next button. Load builds a fresh
 * holder widget with a word-wrapped label, sets the book's title and moves the holder into the
 * book. Unload clears the title and deletes the holder.
 */
#include "drill_engine/plain_message_view.h"

#include "drill_engine/look.h"

namespace drill_engine {

TPlainMessageView::TPlainMessageView(const QString& title, const QString& text) : title_(title), text_(text)
{
    Name = QStringLiteral("MessageView");
    Buttons = btnNext;
}

TPlainMessageView::~TPlainMessageView() = default;

void TPlainMessageView::Load()
{
    TCustomBookView::Load();
    // Each Load makes a new holder; assigning to the unique_ptr deletes any earlier one.
    holder_ = std::make_unique<QWidget>();
    auto* label = new QLabel(holder_.get());
    label->setObjectName(QStringLiteral("MessageText"));
    QFont font = look::interfaceFont();
    font.setPixelSize(17);
    label->setFont(font);
    // Message texts are stored with "\n" for their line breaks.
    label->setText(QString(text_).replace(QLatin1String("\\n"), QLatin1String("\n")));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(50, 80, 520, 360);
    if (TBookFormEx* b = book()) {
        b->SetTitle(title_);
        b->MoveContents(holder_.get());
    }
}

void TPlainMessageView::Unload()
{
    TCustomBookView::Unload();
    if (TBookFormEx* b = book())
        b->SetTitle(QString());
    // The label is a child of the holder, so it is deleted along with it.
    holder_.reset();
}

} // namespace drill_engine
