#pragma once
// TEventView: the book-window side of a drill. It is the drill's view (a
// book view that runs modally and routes keys and buttons to the drill)
// and the surface through which the drill's logic reaches its holder form
// TEventsStg, whose controls it finds by name.
#include "drill_engine/book_view.h"
#include "drill_engine/events_stg.h"
#include "drill_run/drill_surface.h"

#include <QHash>
#include <QPointer>
#include <memory>

namespace drill_run {
class TEvent;
class TTimedEvent;
} // namespace drill_run

namespace drill_engine {

class TEventView : public TCustomBookView, public drill_run::DrillSurface {
public:
    TEventView(TBookFormEx& book, workspace::Workspace& workspace);
    ~TEventView() override;

    // The drill whose view this is; it lives at least as long as the run.
    void setDrill(drill_run::TEvent* drill);
    drill_run::TEvent* drill() const { return drill_; }
    TEventsStg& EventsStg() { return *holder_; }

    // The view.
    void Load() override;
    void AfterLoad() override;
    void Unload() override;
    void ButtonClick(QObject* Sender) override;
    // Notified once the drill has unloaded (the result is filled).
    std::function<void()> onUnloaded;

    // The surface.
    void setText(const QString& control, const QString& text) override;
    void setVisible(const QString& control, bool visible) override;
    bool isVisible(const QString& control) const override;
    void setLeft(const QString& control, int left) override;
    void setPosition(const QString& control, int left, int top) override;
    void moveToPlaceOf(const QString& control, const QString& other) override;
    void setWidth(const QString& control, int width) override;
    void placeInBook(const QString& control, int left, int top) override;
    void moveContentsIntoBook(const QString& panel) override;
    void bringToFront(const QString& control) override;
    void setChecked(const QString& control, bool checked) override;
    bool isChecked(const QString& control) const override;
    void setItems(const QString& control, const QStringList& items) override;
    void setItemIndex(const QString& control, int index) override;
    void setGauge(const QString& control, int maxValue, int value) override;
    void prepareDrillBook() override;
    void useDrillBackground() override;
    void setHandleEnter(bool handle) override { HandleEnter = handle; }
    void setCloseResult(int code) override { SetCloseResult(code); }
    int closeResult() const override { return CloseResult(); }
    int showModal() override { return ShowModal(); }

    QWidget* control(const QString& name) const;

private:
    void routeDrillControls();
    std::unique_ptr<TEventsStg> holder_;
    QHash<QString, QPointer<QWidget>> controls_;
    drill_run::TEvent* drill_ = nullptr;
    drill_run::TTimedEvent* timed_ = nullptr;
    bool routingGoalList_ = false;
};

} // namespace drill_engine
