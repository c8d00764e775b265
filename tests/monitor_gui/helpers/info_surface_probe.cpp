// Shows the speed widget on the X display named by DISPLAY, gives it a few
// states the way the refresh does (no event loop between a state and the
// look at the screen), and prints what the screen shows against what the
// widget paints itself, line by line as "name=value":
//   surface      1 when new states go to the screen through a surface
//   matches-N    1 when, after state N, every pixel of the widget's shape
//                on the screen equals the widget's own painting of it
//   exposed      1 when the same holds after the widget was hidden and shown
//   press        where a left click inside the dial arrived ("x,y")
//   leaves       how often the pointer was seen leaving the widget meanwhile
// The pointer is moved and clicked with xdotool.
#include "monitor/gui/info_on_top.h"
#include "monitor/needle.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <cstdio>

namespace {

void settle(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

monitor::WidgetPaintState state(int dial, const char* words, const char* time, const char* line)
{
    monitor::WidgetPaintState s;
    s.active = true;
    s.dial = dial;
    s.needleAngle = monitor::needleAngle(dial);
    s.needleTip = monitor::needleTip(dial);
    s.words = QString::fromLatin1(words);
    s.typingTime = QString::fromLatin1(time);
    s.averageSpeed = QStringLiteral("41");
    s.wordLine = QString::fromLatin1(line);
    return s;
}

// Every pixel inside the widget's shape, as the screen shows it, against
// the widget's own painting.
bool screenMatches(monitor::gui::TInfoOnTop& widget)
{
    const QImage screen = widget.screen()->grabWindow(widget.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage painted = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (screen.size() != painted.size())
        return false;
    const QRegion shape = widget.shape();
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (shape.contains(QPoint(x, y)) && screen.pixel(x, y) != painted.pixel(x, y)) {
                std::fprintf(stderr, "differs at %d,%d: %08x on the screen, %08x painted\n", x, y, screen.pixel(x, y),
                             painted.pixel(x, y));
                return false;
            }
    return true;
}

class PointerLog : public QObject {
public:
    QPoint press{-1, -1};
    int leaves = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            press = static_cast<QMouseEvent*>(event)->position().toPoint();
        else if (event->type() == QEvent::Leave)
            ++leaves;
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    monitor::gui::TInfoOnTop widget;
    widget.move(100, 100);
    widget.paint(state(0, "0", "00:00:00", " (...) "));
    widget.show();
    settle(500);

    const monitor::WidgetPaintState states[] = {
        state(12, "3", "00:00:02", "quick"),
        state(57, "9", "00:00:05", "brown"),
        state(143, "17", "00:00:09", "jumps"),
        state(143, "18", "00:00:09", "over"),
    };
    int n = 0;
    for (const monitor::WidgetPaintState& s : states) {
        widget.paint(s);
        std::printf("matches-%d=%d\n", ++n, int(screenMatches(widget)));
    }
    std::printf("surface=%d\n", int(widget.paintsThroughSurface()));

    widget.hide();
    settle(200);
    widget.paint(state(88, "25", "00:00:14", "lazy"));   // while hidden
    widget.show();
    settle(500);
    std::printf("exposed=%d\n", int(screenMatches(widget)));

    PointerLog log;
    widget.installEventFilter(&log);
    const QPoint dial = widget.mapToGlobal(QPoint(30, 40));
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(dial.x()),
                                                  QString::number(dial.y())});
    settle(300);
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
    settle(300);
    std::printf("press=%d,%d\nleaves=%d\n", log.press.x(), log.press.y(), log.leaves);
    return 0;
}
