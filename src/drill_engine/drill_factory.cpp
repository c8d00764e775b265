#include "drill_engine/drill_factory.h"

#include "drill_engine/event_view.h"
#include "drill_engine/exam_event.h"
#include "drill_engine/plain_message_drill.h"
#include "drill_engine/text_block_event.h"
#include "drill_engine/text_event.h"
#include "course_model/event_loader.h"

#include <QSet>

namespace drill_engine {

namespace {

// The text drills: typed from a text, timed, ended by time or by the end of the text.
bool typingKind(const QString& kind)
{
    static const QSet<QString> kinds{QStringLiteral("TEXT"),     QStringLiteral("TEXT2"),
                                     QStringLiteral("PARAGRAPH"), QStringLiteral("PARAGRAPH2"),
                                     QStringLiteral("SENTENCE"), QStringLiteral("EXAM"),
                                     QStringLiteral("EXAMINTERNAL"),
                                     QStringLiteral("EXAM2"),    QStringLiteral("EASYEXAM")};
    return kinds.contains(kind);
}

bool messageKind(const QString& kind)
{
    return kind == QLatin1String("MESSAGE") || kind == QLatin1String("HTMLMESSAGE");
}

} // namespace

BookDrillHooks::BookDrillHooks() = default;

BookDrillHooks::~BookDrillHooks() = default;

bool BookDrillHooks::kindBuilt(const QString& kind)
{
    const QString upper = kind.toUpper();
    return typingKind(upper) || messageKind(upper);
}

std::unique_ptr<drill_run::TEvent> BookDrillHooks::createDrill(const course_model::TEventLoader& record,
                                                               const drill_run::DrillRunContext& context)
{
    const QString kind = record.EventType.toUpper();
    if (!kindBuilt(kind))
        return nullptr;
    view_ = std::make_unique<TEventView>();
    std::unique_ptr<drill_run::TEvent> drill;
    if (kind == QLatin1String("TEXT"))
        drill = std::make_unique<TTextEvent>(*view_, context);
    else if (kind == QLatin1String("TEXT2"))
        drill = std::make_unique<TTextEvent2>(*view_, context);
    else if (kind == QLatin1String("EXAM") || kind == QLatin1String("EXAMINTERNAL"))
        drill = std::make_unique<TExamEvent>(*view_, context, kind == QLatin1String("EXAMINTERNAL"));
    else if (kind == QLatin1String("EXAM2"))
        drill = std::make_unique<TExamEvent2>(*view_, context);
    else if (kind == QLatin1String("EASYEXAM"))
        drill = std::make_unique<TEasyExamEvent>(*view_, context);
    else if (kind == QLatin1String("SENTENCE"))
        drill = std::make_unique<TSentenceEvent>(*view_, context);
    else if (kind == QLatin1String("PARAGRAPH"))
        drill = std::make_unique<TParagraphEvent>(*view_, context);
    else if (kind == QLatin1String("PARAGRAPH2"))
        drill = std::make_unique<TParagraphEvent2>(*view_, context);
    else
        drill = std::make_unique<TPlainMessageDrill>(*view_, context);
    view_->setDrill(drill.get());
    course_model::TEventLoader line = record;
    drill->CreateEvent(record.EventString.isEmpty() ? line.UpdateString() : record.EventString);
    if (onViewCreated)
        onViewCreated(*view_);
    return drill;
}

int BookDrillHooks::showResultPage(const drill_run::ResultPageRequest& request)
{
    return resultPage ? resultPage(request) : 1;
}

} // namespace drill_engine
