#pragma once
// The typing test in the drill harness: the chooser page answered from the
// command line (the test and its duration, buttons and menu items pressed
// first), the custom test dialog filled, grabbed and answered, file dialogs
// answered with given paths, and message boxes grabbed as pictures.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;

namespace drill_engine {
class TChooseTextView;
}

namespace coursewright {

class PageGrabber;

struct TypingTestHarnessOptions {
    QString test;                                 // --test NAME: the chooser's answer (base name)
    QString duration;                             // --duration TEXT: typed into its duration list
    QStringList chooserPresses;                   // --chooser-press NAME: buttons and menu items, in order
    QList<QPair<QString, QString>> dialogFields;  // --dialog-field NAME=VALUE
    QStringList dialogPresses;                    // --dialog-press NAME
    QString dialogShot;                           // --dialog-shot FILE
    QStringList files;                            // --file PATH: what the file dialogs answer, in order
    QString messageShots;                         // --message-shots PREFIX: PREFIX1.png, PREFIX2.png, ...
    bool dark = false;                            // --dark: the dialog and boxes as a dark desktop shows them
};

// Whether the option is one of the above; parses its value.
bool isTypingTestOption(const QString& option);
bool parseTypingTestOption(const QString& option, const QString& value, TypingTestHarnessOptions* out,
                           QString* error);
QString typingTestUsage();

// What the chooser shows, one "chooser ..." line each.
void printChooser(drill_engine::TChooseTextView& page);

// Answers the chooser: prints it, presses the --chooser-press controls,
// then starts --test with --duration; without --test it takes the picture
// (`takeShot`) and cancels the page.
void answerChooser(drill_engine::TChooseTextView& page, const TypingTestHarnessOptions& options,
                   const std::function<void()>& takeShot);

// Answers a modal dialog: the custom test dialog is filled with the
// --dialog-field values, printed, grabbed into --dialog-shot and answered
// by the --dialog-press buttons; any other dialog as an offscreen run does.
int answerTestDialog(QDialog& dialog, const TypingTestHarnessOptions& options, const PageGrabber& grabber);

} // namespace coursewright
