/*
 * Shows a message event's text in a word-wrapped label on the events form's message panel, and
 * shows that panel on the book when the event loads. The label is built once here; Load fills it
 * from Text, or from TextString when Text is empty. Unload sets the result record's data format
 * after the base unload.
 */
#include "drill_engine/plain_message_drill.h"

#include "drill_engine/event_view.h"
#include "drill_engine/look.h"
#include "typing_data/result_item.h"

namespace drill_engine {

TPlainMessageDrill::TPlainMessageDrill(TEventView& view, const drill_run::DrillRunContext& context)
    : TEvent(view, context)
{
    QWidget* panel = view.EventsStg().MessagePanel;
    // The panel is the label's parent and owns it; the QPointer member turns null if the panel
    // deletes it, which Load checks before writing.
    textLabel_ = new QLabel(panel);
    textLabel_->setObjectName(QStringLiteral("MessageText"));
    QFont font = look::interfaceFont();
    font.setPixelSize(17);
    textLabel_->setFont(font);
    textLabel_->setWordWrap(true);
    textLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    textLabel_->setGeometry(50, 80, 520, 360);
}

void TPlainMessageDrill::Load()
{
    TEvent::Load();
    // Message texts keep their line breaks written as "\n".
    if (textLabel_)
        textLabel_->setText(QString(Text.isEmpty() ? TextString : Text).replace(QLatin1String("\\n"), QLatin1String("\n")));
    // The Cancel button is shown only when the event's ShowCancel says so.
    surface().setVisible(QStringLiteral("MessageCancelBtn"), ShowCancel);
    surface().setVisible(QStringLiteral("MessagePanel"), true);
    surface().placeInBook(QStringLiteral("MessagePanel"), 0, 0);
}

void TPlainMessageDrill::Unload()
{
    TEvent::Unload();
    if (ResultItem)
        ResultItem->DataFormat = QStringLiteral("STD");
}

} // namespace drill_engine
