/*
 * Checks that WidgetDialogs::messageBox turns the button a user presses into the matching mr
 * answer code, and what Escape answers. messageBox blocks in the box's own modal loop, so each
 * case first builds a BoxDriver. The driver's timer polls for the active modal QMessageBox, then
 * presses a button or rejects the box. The first test also checks the shown text: the \r in the
 * message becomes a line break, and the angle brackets stay as written.
 */
#include "platform/gui/widget_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Runs `act` on the message box as soon as it is shown, from inside its own
// event loop, and records the text it showed.
struct BoxDriver {
    std::function<void(QMessageBox*)> act;
    QString shownText;
    QTimer timer;

    explicit BoxDriver(std::function<void(QMessageBox*)> a) : act(std::move(a))
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // Polling every 5 ms is needed because the box only exists once messageBox has entered
            // its modal loop. The timer stops before acting, so act runs once per box.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                timer.stop();
                shownText = box->text();
                act(box);
            }
        });
        timer.start();
    }
};

} // namespace

TEST(WidgetDialogs, PressedButtonsMapToWindowsAnswerCodes)
{
    struct Case {
        MsgButtons buttons;
        QMessageBox::StandardButton press;
        int expected;
    };
    const Case cases[] = {
        {MsgButtons::Ok, QMessageBox::Ok, mrOk},
        {MsgButtons::OkCancel, QMessageBox::Cancel, mrCancel},
        {MsgButtons::YesNo, QMessageBox::No, mrNo},
        {MsgButtons::YesNoCancel, QMessageBox::Yes, mrYes},
        {MsgButtons::RetryCancel, QMessageBox::Retry, mrRetry},
        {MsgButtons::AbortRetryIgnore, QMessageBox::Ignore, mrIgnore},
        {MsgButtons::AbortRetryIgnore, QMessageBox::Abort, mrAbort},
    };
    WidgetDialogs dialogs;
    for (const Case& c : cases) {
        BoxDriver driver([&](QMessageBox* box) {
            QAbstractButton* button = box->button(c.press);
            // A box without the requested button is rejected instead, so the modal loop still ends
            // rather than leaving the test waiting.
            if (button)
                button->click();
            else
                box->reject();
        });
        EXPECT_EQ(dialogs.messageBox(QStringLiteral("line 1\rline <2>"), QStringLiteral("Caption"), c.buttons,
                                     MsgIcon::Question),
                  c.expected)
            << static_cast<int>(c.buttons);
        EXPECT_EQ(driver.shownText, QStringLiteral("line 1\nline <2>"));
    }
}

TEST(WidgetDialogs, EscapeAnswersNoOrCancel)
{
    const std::pair<MsgButtons, int> cases[] = {
        {MsgButtons::YesNo, mrNo},
        {MsgButtons::YesNoCancel, mrCancel},
        {MsgButtons::OkCancel, mrCancel},
        {MsgButtons::Ok, mrOk},
    };
    WidgetDialogs dialogs;
    for (const auto& [buttons, expected] : cases) {
        // reject() acts as Escape here; with only Ok on the box, Escape still answers mrOk.
        BoxDriver driver([](QMessageBox* box) { box->reject(); });
        EXPECT_EQ(dialogs.messageBox(QStringLiteral("?"), QStringLiteral("c"), buttons, MsgIcon::None), expected)
            << static_cast<int>(buttons);
    }
}
