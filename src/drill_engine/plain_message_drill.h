#pragma once
// A plain message page as a drill: its text on the book with Next and
// Cancel. It stands in for the message and HTML pages until they exist: no
// pictures, no formatting, no page counter.
#include "drill_run/event.h"

#include <QLabel>
#include <QPointer>

namespace drill_engine {

class TEventView;

class TPlainMessageDrill : public drill_run::TEvent {
public:
    TPlainMessageDrill(TEventView& view, const drill_run::DrillRunContext& context);

    void Load() override;
    void Unload() override;

private:
    QPointer<QLabel> textLabel_;
};

} // namespace drill_engine
