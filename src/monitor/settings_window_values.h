#pragma once
// What the monitor's settings window (TChooseApplications) shows and stores,
// without the window: the user's own preferences from the user's settings
// file, and the preferences of the login (keys followed by the login name)
// from the workstation settings.
//
// Stored values are made to fit the sliders when they are loaded: a file
// edited by hand, an older program or the recommendation window's "do not
// show again" (which stores a page interval of 0) may hold values outside
// them, and a slider would silently move them anyway. OK then stores the
// value the slider shows.
#include "monitor/monitored_applications.h"

#include <QList>
#include <QString>

namespace settings {
class TDynamicSettings;
}

namespace monitor {

// The radio group of the Common tab: which user the monitor takes at start.
enum class StartChoice { ShowUserList, UseSelectedUser, LoggedOffMode };

struct SettingsWindowValues {
    static constexpr int kWordsPerStep = 50;
    static constexpr int kMinWordPosition = 1;
    static constexpr int kMaxWordPosition = 40;
    static constexpr int kMinPages = 1;
    static constexpr int kMaxPages = 30;
    static constexpr int kMinBreak = 1;
    static constexpr int kMaxBreak = 10;
    static constexpr int kMinutesPerBreakStep = 15;

    // Personal tab (the user's settings file).
    bool doNotScroll = false;
    int wordPosition = kMaxWordPosition;        // "WordCollLimit" / 50
    bool doNotCollectWords = false;
    bool wordsForcedByPolicy = false;           // ticked and not to be changed
    bool notifyWhenDifficulties = false;
    int pagesPosition = 2;
    bool notifyWhenBreak = false;
    int breakPosition = 8;
    // Applications tab: "HonourAppList" in the user's settings file (off
    // when missing, so that a user who never chose counts every program),
    // and the user's application list, which the controller fills from and
    // applies to the user's list (load and store leave it alone).
    bool honourApplicationList = false;
    QList<MonitoredApplication> applications;
    // Common tab (the workstation settings, per login).
    StartChoice startChoice = StartChoice::ShowUserList;
    QString selectedUser;
    bool launchAtStartup = false;

    // `workstation` and `policy` may be null (not opened).
    static SettingsWindowValues load(settings::TDynamicSettings& user, settings::TDynamicSettings* workstation,
                                     settings::TDynamicSettings* policy, const QString& login);
    void store(settings::TDynamicSettings& user, settings::TDynamicSettings* workstation,
               const QString& login) const;

    bool operator==(const SettingsWindowValues&) const = default;
};

// The recommendation tick's caption: `text` (language text 1325) with the
// number put in place of its first "%d" or "%i". The language text is never
// used as a format string: any other "%" in it stays as it is.
QString recommendationLabel(const QString& text, int pages);
// The break tick's caption: `text` (language text 1462) + " H:MM h" for
// position quarter hours.
QString breakLabel(const QString& text, int position);
// The line under the word slider, for position × 50 words.
QString wordCountLine(int position);

} // namespace monitor
