// The monitor's settings window, log-on window and exit question, driven
// with QTest input: what they show for prepared content and what they
// answer for each way of closing them.
#include "monitor/gui/choose_applications.h"
#include "monitor/gui/close_dlg.h"
#include "monitor/gui/log_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace monitor;
using namespace monitor::gui;

namespace {

// The baseline content every test copies and then changes. Word position 40 shows as 2000 words,
// 50 per step; break position 8 shows as 2:00 h, 15 minutes per step.
SettingsWindowContent settingsContent()
{
    SettingsWindowContent c;
    c.caption = QStringLiteral("Strikewise");
    c.values.wordPosition = 40;
    c.values.pagesPosition = 2;
    c.values.breakPosition = 8;
    c.values.notifyWhenBreak = true;
    c.users = {QStringLiteral("alice"), QStringLiteral("Bob")};
    c.appliesLine = QStringLiteral("Applies to the current Windows user profile (alice)");
    c.recommendationText = QStringLiteral("Recommend training at most every %d days");
    c.breakText = QStringLiteral("Remind me to take a break every");
    c.about.versionLine = QStringLiteral("Version 12.0.949");
    c.about.totalHits = 1234;
    c.about.analysedHits = 1000;
    c.about.mouseClicks = 7;
    c.about.pairs = 42;
    c.about.user = QStringLiteral("alice");
    c.applicationsTab = QStringLiteral("Applications");
    return c;
}

// Runs `step` once the modal window is open.
void whenOpen(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

TEST(ChooseApplicationsTest, LabelsFollowTheSlidersAndTheWordTickHidesTheWordSlider)
{
    TChooseApplications w;
    SettingsWindowContent c = settingsContent();
    // Only %d is filled, with the pages position 2, so "%s %d" shows as "%s 2" and %s stays as
    // written.
    c.recommendationText = QStringLiteral("%s %d");
    w.prepare(c);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Strikewise"));
    EXPECT_EQ(w.tabs()->count(), 4);
    EXPECT_EQ(w.tabs()->tabText(0), QStringLiteral("Personal"));
    EXPECT_EQ(w.tabs()->tabText(1), QStringLiteral("Common"));
    EXPECT_EQ(w.tabs()->tabText(2), QStringLiteral("Applications"));
    EXPECT_EQ(w.tabs()->tabText(3), QStringLiteral("About"));
    EXPECT_EQ(w.wordSlider()->value(), 40);
    EXPECT_EQ(w.wordLine()->text(),
              QStringLiteral("Strikewise is allowed to store 2000 popular/difficult words on this device"));
    EXPECT_EQ(w.recommendationBox()->text(), QStringLiteral("%s 2"));
    // Position 8 times 15 minutes gives 2:00 h. Five Left keys below bring it to 3, which is 0:45
    // h.
    EXPECT_EQ(w.breakBox()->text(), QStringLiteral("Remind me to take a break every 2:00 h"));
    // With no start choice set in the baseline, "show the user list" is the one checked, and the
    // logged-off choice is hidden.
    EXPECT_TRUE(w.showUserListButton()->isChecked());
    EXPECT_TRUE(w.loggedOffButton()->isHidden());

    // Shown so the focused slider receives the key events. The window is hidden again at the end
    // of the test.
    w.show();
    w.breakSlider()->setFocus();
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(w.breakSlider(), Qt::Key_Left);
    EXPECT_EQ(w.breakBox()->text(), QStringLiteral("Remind me to take a break every 0:45 h"));
    QTest::keyClick(w.wordSlider(), Qt::Key_Left);
    // One step left from 40 is 39, and 39 times 50 gives 1950 words.
    EXPECT_EQ(w.wordLine()->text(),
              QStringLiteral("Strikewise is allowed to store 1950 popular/difficult words on this device"));

    // Ticking "do not collect" hides both the word slider and its line.
    QTest::mouseClick(w.doNotCollectBox(), Qt::LeftButton, {}, QPoint(5, w.doNotCollectBox()->height() / 2));
    EXPECT_TRUE(w.doNotCollectBox()->isChecked());
    EXPECT_TRUE(w.wordSlider()->isHidden());
    EXPECT_TRUE(w.wordLine()->isHidden());
    w.hide();
}

TEST(ChooseApplicationsTest, ThePolicyTicksAndLocksTheWordBox)
{
    TChooseApplications w;
    SettingsWindowContent c = settingsContent();
    // The policy ticks the box and disables it, so the user cannot untick it and the slider stays
    // hidden.
    c.values.wordsForcedByPolicy = true;
    w.prepare(c);
    EXPECT_TRUE(w.doNotCollectBox()->isChecked());
    EXPECT_FALSE(w.doNotCollectBox()->isEnabled());
    EXPECT_TRUE(w.wordSlider()->isHidden());
}

TEST(ChooseApplicationsTest, TheAboutTabShowsTheFigures)
{
    TChooseApplications w;
    w.prepare(settingsContent());
    EXPECT_EQ(w.aboutLabel(0)->text(), QStringLiteral("Version 12.0.949"));
    // Total and analysed hits share label 2, one to a line, with the mouse clicks only in its tool
    // tip.
    EXPECT_EQ(w.aboutLabel(2)->text(), QStringLiteral("Total Key Hits: 1234\nAnalyzed Hits: 1000"));
    EXPECT_EQ(w.aboutLabel(2)->toolTip(), QStringLiteral("Mouse Clicks: 7"));
    EXPECT_EQ(w.aboutLabel(3)->text(), QStringLiteral("Analyzed bigrams: 42"));
    EXPECT_EQ(w.aboutLabel(4)->text(), QStringLiteral("alice"));
}

TEST(ChooseApplicationsTest, EachWayOfClosingGivesItsAnswer)
{
    // For each way of closing: the result expected and whether the edited values come back with
    // it.
    struct Case {
        const char* title;
        std::function<void(TChooseApplications&)> close;
        SettingsResult result;
        bool values;
    };
    const Case cases[] = {
        {"OK", [](TChooseApplications& w) { QTest::mouseClick(w.okButton(), Qt::LeftButton); }, SettingsResult::Ok,
         true},
        {"Change User", [](TChooseApplications& w) { QTest::mouseClick(w.changeUserButton(), Qt::LeftButton); },
         SettingsResult::ChangeUser, true},
        {"system close", [](TChooseApplications& w) { w.close(); }, SettingsResult::Ok, false},
        {"Escape", [](TChooseApplications& w) { QTest::keyClick(&w, Qt::Key_Escape); }, SettingsResult::Ok, false},
        {"log-off", [](TChooseApplications& w) { w.closeAsCancel(); }, SettingsResult::Cancel, false},
    };
    ChooseApplicationsView view;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        whenOpen([&] {
            TChooseApplications& w = *view.window();
            EXPECT_TRUE(view.isVisible());
            // Leaves the window on tab 1 and makes edits that only OK and Change User hand back.
            w.tabs()->setCurrentIndex(1);
            w.useSelectedUserButton()->setChecked(true);
            w.userBox()->setEditText(QStringLiteral("Bob"));
            c.close(w);
        });
        // Runs the window modally. The scheduled step runs inside this call, and the call returns
        // the answer once the step has closed the window.
        const SettingsAnswer answer = view.exec(settingsContent());
        EXPECT_FALSE(view.isVisible());
        EXPECT_EQ(answer.result, c.result);
        ASSERT_EQ(answer.values.has_value(), c.values);
        if (c.values) {
            EXPECT_EQ(answer.values->startChoice, StartChoice::UseSelectedUser);
            EXPECT_EQ(answer.values->selectedUser, QStringLiteral("Bob"));
            EXPECT_EQ(answer.values->wordPosition, 40);
        }
        // Opened again, it starts on the Personal tab.
        EXPECT_EQ(view.window()->tabs()->currentIndex(), 1);
    }
    whenOpen([&] {
        EXPECT_EQ(view.window()->tabs()->currentIndex(), 0);
        view.window()->close();
    });
    view.exec(settingsContent());
}

TEST(ChooseApplicationsTest, ReturnToScreenActsWhileTheWindowStaysOpen)
{
    ChooseApplicationsView view;
    int returned = 0;
    SettingsWindowContent c = settingsContent();
    // The callback runs at each click of the return button, while the window stays open; one click
    // gives one call.
    c.returnToScreen = [&] { ++returned; };
    whenOpen([&] {
        QTest::mouseClick(view.window()->returnButton(), Qt::LeftButton);
        EXPECT_TRUE(view.isVisible());
        EXPECT_EQ(view.window()->returnButton()->toolTip(), QStringLiteral("Move Widget to Screen Default Position"));
        view.window()->close();
    });
    view.exec(c);
    EXPECT_EQ(returned, 1);
}

// --- log-on window ---------------------------------------------------------

LogonWindowContent logonContent(QStringList* pressed)
{
    LogonWindowContent c;
    c.caption = QStringLiteral("Strikewise - Log On");
    c.productLine = QStringLiteral("Korvala");
    c.title = QStringLiteral("Welcome to Strikewise");
    c.existingInfo = QStringLiteral("view one");
    c.newInfo = QStringLiteral("view two");
    c.okCaption = QStringLiteral("Log On");
    c.cancelCaption = QStringLiteral("Not Now");
    c.newUserCaption = QStringLiteral("New user");
    c.existingUsersCaption = QStringLiteral("View existing users");
    c.dontShowCaption = QStringLiteral("Don't show this window again");
    // The proposed name is preselected in the name box, as the first test checks.
    c.proposal = QStringLiteral("Tester");
    c.users = {QStringLiteral("Bob"), QStringLiteral("Tester")};
    c.offerDontShow = true;
    // Accepts only "Bob" in view 1; records every press.
    c.ok = [pressed](LogonView view, QString& name) -> std::optional<QString> {
        // Trims the name through the reference, so "  Bob " is recorded and accepted as "Bob".
        // Views are recorded by their number: 1 for existing users, 2 for new user.
        name = name.trimmed();
        *pressed << QString::number(int(view)) + u':' + name;
        if (view == LogonView::ExistingUsers && name == u"Bob")
            return name;
        return std::nullopt;
    };
    return c;
}

TEST(LogFormTest, RefusedNamesKeepTheWindowOpenAndEnterIsOk)
{
    LogFormView view;
    QStringList pressed;
    whenOpen([&] {
        TLogForm& w = *view.window();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Strikewise - Log On"));
        EXPECT_EQ(w.infoLine()->text(), QStringLiteral("view one"));
        EXPECT_EQ(w.nameBox()->currentText(), QStringLiteral("Tester"));
        EXPECT_EQ(w.nameBox()->count(), 2);
        EXPECT_FALSE(w.newUserButton()->isHidden());
        EXPECT_TRUE(w.existingUsersButton()->isHidden());
        EXPECT_FALSE(w.dontShowBox()->isHidden());
        // OK with the proposed "Tester" is refused, so the window stays open. Return then acts as
        // OK.
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
        EXPECT_TRUE(view.isVisible());
        w.nameBox()->setEditText(QStringLiteral("  Bob "));
        QTest::keyClick(&w, Qt::Key_Return);
    });
    const LogonAnswer answer = view.exec(logonContent(&pressed));
    EXPECT_EQ(pressed, QStringList({QStringLiteral("1:Tester"), QStringLiteral("1:Bob")}));
    EXPECT_EQ(answer.user, QStringLiteral("Bob"));
    // The "don't show" box was never ticked, so the answer carries false.
    EXPECT_FALSE(answer.dontShowAgain);
}

TEST(LogFormTest, EscapeLeavesViewTwoFirstAndThenCancels)
{
    LogFormView view;
    QStringList pressed;
    whenOpen([&] {
        TLogForm& w = *view.window();
        // The new-user view clears the name box and swaps the new-user button for the
        // existing-users one.
        QTest::mouseClick(w.newUserButton(), Qt::LeftButton);
        EXPECT_EQ(w.view(), LogonView::NewUser);
        EXPECT_EQ(w.infoLine()->text(), QStringLiteral("view two"));
        EXPECT_TRUE(w.nameBox()->currentText().isEmpty());
        EXPECT_TRUE(w.newUserButton()->isHidden());
        EXPECT_FALSE(w.existingUsersButton()->isHidden());
        w.nameBox()->setEditText(QStringLiteral("Tester"));
        // The callback refuses every name in view 2, so this press is recorded and the window
        // stays.
        QTest::keyClick(&w, Qt::Key_Return);   // refused: already exists
        EXPECT_TRUE(view.isVisible());
        // The first Escape only goes back to view 1 and restores the proposed name. The second
        // Escape cancels, and the ticked box is still reported with the cancel.
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(view.isVisible());
        EXPECT_EQ(w.view(), LogonView::ExistingUsers);
        EXPECT_EQ(w.nameBox()->currentText(), QStringLiteral("Tester"));
        QTest::mouseClick(w.dontShowBox(), Qt::LeftButton, {}, QPoint(5, w.dontShowBox()->height() / 2));
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    const LogonAnswer answer = view.exec(logonContent(&pressed));
    EXPECT_EQ(pressed, QStringList({QStringLiteral("2:Tester")}));
    EXPECT_FALSE(answer.user.has_value());
    EXPECT_TRUE(answer.dontShowAgain);
}

TEST(LogFormTest, NewUserIsHiddenWhenNotOfferedAndALogOffCancels)
{
    LogFormView view;
    QStringList pressed;
    LogonWindowContent c = logonContent(&pressed);
    c.offerNewUser = false;
    c.offerDontShow = false;
    whenOpen([&] {
        EXPECT_TRUE(view.window()->newUserButton()->isHidden());
        EXPECT_TRUE(view.window()->dontShowBox()->isHidden());
        view.window()->nameBox()->setEditText(QStringLiteral("Bob"));
        // A log-off cancels without ever calling the ok callback, even with an acceptable name
        // typed in.
        view.closeAsCancel();
    });
    EXPECT_FALSE(view.exec(c).user.has_value());
    EXPECT_TRUE(pressed.isEmpty());
}

// --- exit question -----------------------------------------------------------

TEST(CloseDlgTest, YesEndsNoKeepsAndTheBoxFollowsTheWorkstation)
{
    struct Case {
        // enabled and launch set up the box; clickBox and yes are the user's actions. The answer
        // is end, then launchAtStartup.
        bool enabled, launch;
        bool clickBox;
        bool yes;
        ExitAnswer answer;
    } cases[] = {
        {true, false, true, true, {true, true}},
        {true, true, true, false, {false, false}},
        {true, true, false, false, {false, true}},
        // Without the workstation settings the box cannot change.
        {false, false, true, true, {true, false}},
    };
    CloseDlgView view;
    for (const Case& c : cases) {
        whenOpen([&] {
            TCloseDlg& w = *view.window();
            EXPECT_EQ(w.textLabel()->text(), QStringLiteral("Close?"));
            EXPECT_EQ(w.launchBox()->isEnabled(), c.enabled);
            EXPECT_EQ(w.launchBox()->isChecked(), c.launch);
            if (c.clickBox)
                QTest::mouseClick(w.launchBox(), Qt::LeftButton, {}, QPoint(5, w.launchBox()->height() / 2));
            QTest::mouseClick(c.yes ? w.yesButton() : w.noButton(), Qt::LeftButton);
        });
        const ExitAnswer answer = view.exec(ExitQuestionContent{QStringLiteral("Close?"), c.enabled, c.launch});
        EXPECT_EQ(answer.end, c.answer.end);
        EXPECT_EQ(answer.launchAtStartup, c.answer.launchAtStartup);
    }
}

} // namespace

// The Applications tab: the tick that honours the list, the list's entries
// with their observed ticks, and the button that adds the application in
// front as not observed (only when the list does not hold it yet).
TEST(ChooseApplicationsTest, TheApplicationsTabEditsTheListAndAddsTheFrontApplication)
{
    SettingsWindowContent c = settingsContent();
    c.honourText = QStringLiteral("Honour the list");
    c.addFrontText = QStringLiteral("Do not observe:");
    c.noFrontText = QStringLiteral("Nothing in front.");
    // Each entry is the name, its title and whether it is observed.
    c.values.applications = {{QStringLiteral("GEDIT"), QStringLiteral("Text Editor"), true},
                             {QStringLiteral("KEEPASS"), QStringLiteral("KEEPASS"), false}};
    c.frontApplication = QStringLiteral("FIREFOX-ESR");
    TChooseApplications w;
    w.prepare(c);
    EXPECT_EQ(w.tabs()->tabText(2), QStringLiteral("Applications"));
    EXPECT_FALSE(w.honourBox()->isChecked());
    ASSERT_EQ(w.applicationList()->count(), 2);
    // A title that differs from the name shows as "Title (NAME)"; a title equal to the name shows
    // alone.
    EXPECT_EQ(w.applicationList()->item(0)->text(), QStringLiteral("Text Editor (GEDIT)"));
    EXPECT_EQ(w.applicationList()->item(1)->text(), QStringLiteral("KEEPASS"));
    EXPECT_EQ(w.applicationList()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(w.applicationList()->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(w.addFrontButton()->text(), QStringLiteral("Do not observe: FIREFOX-ESR"));
    ASSERT_TRUE(w.addFrontButton()->isEnabled());

    w.honourBox()->setChecked(true);
    w.applicationList()->item(0)->setCheckState(Qt::Unchecked);
    // The added front application takes its name as its title and is not observed, and the button
    // is disabled once the list holds it.
    QTest::mouseClick(w.addFrontButton(), Qt::LeftButton);
    EXPECT_FALSE(w.addFrontButton()->isEnabled());   // listed now
    const SettingsWindowValues v = w.values();
    EXPECT_TRUE(v.honourApplicationList);
    const QList<MonitoredApplication> expected{{QStringLiteral("GEDIT"), QStringLiteral("Text Editor"), false},
                                               {QStringLiteral("KEEPASS"), QStringLiteral("KEEPASS"), false},
                                               {QStringLiteral("FIREFOX-ESR"), QStringLiteral("FIREFOX-ESR"), false}};
    EXPECT_EQ(v.applications, expected);

    // A front application the list holds already, and none at all.
    c.frontApplication = QStringLiteral("gedit");
    w.prepare(c);
    EXPECT_FALSE(w.addFrontButton()->isEnabled());
    // With no front application the button shows the "nothing in front" text and stays disabled.
    c.frontApplication.clear();
    w.prepare(c);
    EXPECT_EQ(w.addFrontButton()->text(), QStringLiteral("Nothing in front."));
    EXPECT_FALSE(w.addFrontButton()->isEnabled());
}
