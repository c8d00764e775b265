#pragma once
// A drill surface that keeps what the drill set, control by control, and runs
// the modal loop the way the book view does: Load and AfterLoad, then the
// test's script until a close result is set, then the close query and Unload,
// again while the query refuses. When the steps run out the view is ended
// from outside (close result 0), as the book window's Exit does.
#include "drill_run/drill_surface.h"
#include "drill_run/event.h"

#include <QHash>
#include <QPoint>
#include <functional>

namespace drill_run_test {

class FakeSurface : public drill_run::DrillSurface {
public:
    struct Control {
        QString text;
        bool visible = true;
        bool checked = false;
        bool inBook = false;
        QPoint position{-1, -1};
        int width = -1;
        QStringList items;
        int itemIndex = -1;
        int gaugeMax = 0, gaugeValue = 0;
    };

    // The drill the modal loop drives; its Execute calls showModal.
    drill_run::TEvent* drill = nullptr;
    // What happens while the drill runs, in order.
    QList<std::function<void()>> steps;

    QHash<QString, Control> controls;
    bool handleEnter = true;
    bool drillBook = false;
    bool drillBackground = false;
    int loops = 0;          // passes of the modal loop
    QStringList closed;     // names of the views unloaded (one per close)

    Control& c(const QString& name) { return controls[name]; }
    QString text(const QString& name) const { return controls.value(name).text; }
    bool visible(const QString& name) const { return isVisible(name); }

    void setText(const QString& n, const QString& t) override { c(n).text = t; }
    void setVisible(const QString& n, bool v) override { c(n).visible = v; }
    bool isVisible(const QString& n) const override { return controls.contains(n) && controls[n].visible; }
    void setLeft(const QString& n, int left) override { c(n).position.setX(left); }
    void setPosition(const QString& n, int left, int top) override { c(n).position = QPoint(left, top); }
    void moveToPlaceOf(const QString& n, const QString& other) override { c(n).position = c(other).position; }
    void setWidth(const QString& n, int w) override { c(n).width = w; }
    void placeInBook(const QString& n, int left, int top) override
    {
        c(n).position = QPoint(left, top);
        c(n).inBook = true;
    }
    void moveContentsIntoBook(const QString& panel) override { c(panel).inBook = true; }
    void bringToFront(const QString&) override {}
    void setChecked(const QString& n, bool v) override { c(n).checked = v; }
    bool isChecked(const QString& n) const override { return controls.value(n).checked; }
    void setItems(const QString& n, const QStringList& items) override { c(n).items = items; }
    void setItemIndex(const QString& n, int i) override { c(n).itemIndex = i; }
    void setGauge(const QString& n, int maxValue, int value) override
    {
        c(n).gaugeMax = maxValue;
        c(n).gaugeValue = value;
    }
    void prepareDrillBook() override { drillBook = true; }
    void useDrillBackground() override { drillBackground = true; }
    void setHandleEnter(bool h) override { handleEnter = h; }
    void setCloseResult(int code) override { closeResult_ = code; }
    int closeResult() const override { return closeResult_; }

    // The book view's own keys: Enter with HandleEnter gives 1, Esc 2.
    // Other keys go to the drill's KeyPressed.
    void key(QChar ch)
    {
        if (ch == QLatin1Char('\r') && handleEnter) {
            setCloseResult(1);
            return;
        }
        if (ch == QChar(0x1b)) {
            setCloseResult(2);
            return;
        }
        drill->KeyPressed(ch);
    }

    int showModal() override
    {
        drill->Load();
        drill->AfterLoad();
        bool cancel = false;
        qsizetype next = 0;
        do {
            closeResult_ = 0;
            ++loops;
            while (closeResult_ == 0 && next < steps.size())
                steps[next++]();
            cancel = false;
            drill->CloseQuery(cancel);
        } while (cancel);
        drill->Unload();
        closed << QStringLiteral("drill");
        return closeResult_;
    }

private:
    int closeResult_ = 0;
};

} // namespace drill_run_test
