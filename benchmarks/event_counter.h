#pragma once
// Counts the events of one type an object receives (install it as an event
// filter): paints to show that every key was redrawn, timers to show how often
// a sleeping program wakes.
#include <QEvent>
#include <QObject>

class EventCounter : public QObject {
public:
    explicit EventCounter(QEvent::Type type) : type_(type) {}
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_)
            ++count;
        return false;
    }

private:
    QEvent::Type type_;
};
