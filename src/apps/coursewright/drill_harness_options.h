#pragma once
// The options of the drill harness ("coursewright --drill ..."), which runs
// one page in an offscreen book window on a fake clock.
#include "harness_typing_test.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace coursewright {

struct HarnessOptions {
    QString drillPath;                       // --drill L.E.D
    QString lessonPath;                      // --lesson L[.E]: the lesson loop, exercise E preselected
    QString previewPath;                     // --preview PATH: the editor's Preview of a node ("english.cnt:1.2")
    QString pagesDir;                        // --page-shots DIR: a picture of every lesson page
    QString keyboardFile;                    // --keyboard FILE: the learner's layout (a file of the keyboards folder)
    QString line;                            // --line "EVENT=KIND;..."
    bool emptyBook = false;                  // --book: the book alone
    QString course;                          // --course ID
    QString keys;                            // --keys FILE or script text
    QList<int> answers;                      // --answer yes|no|ok|cancel, in order
    QList<QPair<QString, QString>> policy;   // --policy K=V
    QList<QPair<QString, QString>> menu;     // --menu NAME=CAPTION
    QStringList clicks;                      // --click NAME: what each "click" of the script presses
    bool dark = false;                       // --dark
    bool turnedOff = false;                  // --turned-off
    bool saveResults = false;                // --save-results
    bool handleEnter = true;                 // --handle-enter yes|no
    int refuseClose = 0;                     // --refuse-close N
    QString shotFile;                        // --shot FILE
    bool dump = false;                       // --dump
    bool trace = false;                      // --trace: a line per game frame and key
    bool capsLock = false;                   // --caps-lock: Caps Lock is on when the run starts
    int seed = -1;                           // --seed N: a fixed random sequence (-1: the program's own)
    QString resultPage;                      // --result-page KIND: a result page on its own
    QList<QPair<QString, QString>> result;   // --result NAME=VALUE: its figures
    QString resultShotFile;                  // --result-shot FILE: the exercise result page's picture
    QString resultClick = QStringLiteral("NextEventBtn");   // --result-click NAME: what ends that page
    QStringList resultPresses;   // --result-press NAME...: pressed first, in order (report buttons)
    TypingTestHarnessOptions typingTest;   // --test, --duration, --chooser-press, --dialog-..., --file
    // --builder keys=difficult|studied|chosen:KEYS method=keyboard|text|clouds|wordtris|race:
    // how the review wizard's choice page is answered (empty: as it comes up).
    QString builderKeys;
    QString builderMethod;
    QString builderShotFile;     // --builder-shot FILE: the choice page's picture
};

// Whether the command line asks for the harness.
bool isDrillHarnessCall(const QStringList& args);
// False with a message for anything not understood.
bool parseHarnessOptions(const QStringList& args, HarnessOptions* out, QString* error);
QString harnessUsage();

} // namespace coursewright
