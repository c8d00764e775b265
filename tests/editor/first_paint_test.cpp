// Work that waits for a window's first frame: not before the window is
// painted, once after it, never for a window that went away unpainted.
#include "editor/first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(AfterFirstPaint, RunsOnceAfterTheWindowWasPainted)
{
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("courses"), &window));
    window.resize(400, 300);
    int calls = 0;
    bool paintedWhenCalled = false;
    // Set before the first frame: the label's own paint comes with it.
    bool labelPainted = false;
    struct PaintSeen : QObject {
        bool* seen;
        explicit PaintSeen(bool* s) : seen(s) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                *seen = true;
            return false;
        }
    } seen(&labelPainted);
    window.centralWidget()->installEventFilter(&seen);
    editor::afterFirstPaint(window, [&] {
        ++calls;
        paintedWhenCalled = labelPainted;
    });

    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0) << "the window is not shown yet";
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 5000);
    EXPECT_TRUE(paintedWhenCalled) << "the whole frame, children included, was drawn first";

    // Later frames call nothing again.
    window.update();
    window.repaint();
    window.hide();
    window.show();
    QTest::qWait(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
}

TEST(AfterFirstPaint, AWindowGoneBeforeItsFrameCallsNothing)
{
    int calls = 0;
    {
        auto window = std::make_unique<QWidget>();
        editor::afterFirstPaint(*window, [&] { ++calls; });
        window->resize(200, 100);
    }
    QTest::qWait(20);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

} // namespace
