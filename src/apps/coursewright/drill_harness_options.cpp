/*
 * Recognises and parses the drill harness's command line into a HarnessOptions. isDrillHarnessCall
 * only scans for one of the six options that pick what the harness runs, so a caller can route the
 * call before any parsing. parseHarnessOptions then walks the arguments once: valueless options
 * set flags, and every other option consumes the argument after it. The parse fails unless exactly
 * one source was given. Options owned by the typing test are handed to parseTypingTestOption, and
 * the usage text ends with that module's own. A failure leaves a message in *error and returns
 * false; fields set by earlier options stay set.
 */
#include "drill_harness_options.h"

#include "harness_output.h"
#include "harness_result_page.h"

namespace coursewright {

namespace {

// Splits at the first '=', so "a=b=c" gives ("a", "b=c") and "k=" gives ("k", ""). A missing '='
// (index -1) or one at the start (index 0, an empty name) fails and leaves *out untouched.
bool splitPair(const QString& value, QPair<QString, QString>* out)
{
    const qsizetype eq = value.indexOf(u'=');
    if (eq <= 0)
        return false;
    *out = {value.left(eq), value.mid(eq + 1)};
    return true;
}

// Accepts exactly "yes" or "no", case-sensitive; anything else fails without writing *out, so the
// caller's default survives.
bool yesNo(const QString& value, bool* out)
{
    if (value == QLatin1String("yes"))
        *out = true;
    else if (value == QLatin1String("no"))
        *out = false;
    else
        return false;
    return true;
}

} // namespace

// Matches whole arguments anywhere in the list, including arguments that stand as the value of
// another option.
bool isDrillHarnessCall(const QStringList& args)
{
    for (const QString& arg : args)
        if (arg == QLatin1String("--drill") || arg == QLatin1String("--line") || arg == QLatin1String("--book")
            || arg == QLatin1String("--result-page") || arg == QLatin1String("--lesson")
            || arg == QLatin1String("--preview"))
            return true;
    return false;
}

// The harness's own text comes first, followed by typingTestUsage(), so the typing test options
// are listed after the rest.
QString harnessUsage()
{
    return QStringLiteral(
        "usage: coursewright --drill L.E.D | --lesson L[.E] | --preview PATH | --line \"EVENT=KIND;...\" | --book\n"
        "         | --result-page exercise|goals|test|exam|topten [--result NAME=VALUE]...\n"
        "         [--course ID] [--keys SCRIPT] [--answer yes|no|ok|cancel]... [--policy K=V]...\n"
        "         [--menu NAME=CAPTION]... [--click NAME]... [--dark] [--turned-off] [--handle-enter yes|no]\n"
        "         [--refuse-close N] [--save-results] [--shot FILE] [--dump] [--caps-lock] [--seed N]\n"
        "         [--result-shot FILE] [--result-press NAME]... [--result-click NAME] [--page-shots DIR]\n"
        "         [--keyboard FILE] [--trace] [--builder \"keys=K method=M\"]... [--builder-shot FILE]\n"
        "         [--test NAME] [--duration TEXT] [--chooser-press NAME]... [--dialog-field NAME=VALUE]...\n"
        "         [--dialog-press NAME]... [--dialog-shot FILE] [--file PATH]... [--message-shots PREFIX]\n"
        "--lesson runs the lesson's page, the exercises chosen on it and the lesson-done page\n"
        "(exercise E preselected); --page-shots grabs every such page into DIR/pageN.png.\n"
        "--preview selects the editor's node PATH (\"english.cnt:1.2\") and presses Preview; the\n"
        "key script answers every page, result pages are ended by --result-click, and with\n"
        "--page-shots every page is grabbed.\n"
        "--keyboard FILE makes the layout FILE of the keyboards folder the learner's: the courses\n"
        "are read with it (drills for other layouts are inactive), the Preview runs on it and the\n"
        "key script types on its system layout.\n"
        "SCRIPT is a key-script file, or the script itself when no such file exists.\n"
        "Each \"click\" of the script presses the next control named by --click.\n"
        "The exercise result page prints its texts, is grabbed into --result-shot and is\n"
        "ended by pressing --result-click (NextEventBtn by default); the --result-press buttons\n"
        "are pressed before it, in order (a report button prints \"report: CAPTION pages=N\").\n"
        "--result-page shows one with a made-up result (NAME: gross, net, accuracy, typing,\n"
        "full, score, completed, passed, started, tip, player) and sample difficult keys.\n"
        "--caps-lock starts with Caps Lock on; the run prints capslock=on|off at its end.\n"
        "--seed N makes every random choice of the page repeatable.\n"
        "--trace prints a line per frame and per key of a game (its word, row, pile, level,\n"
        "interval, points and typed position); the result line then ends with the score.\n"
        "The older keyboard drills (KEYBOARD, KEYBROW, KEYBSENTENCE, KEYBPARAGRAPH, NEWKEYS, WORD)\n"
        "print \"shown: ...\" after every key and dead-key step: the group or word, the key\n"
        "expected, the hand's finger, the finger label and the lamps lit.\n"
        "The pipe game also prints each level made (its cells, the solver's verdict and\n"
        "solution), every rotation and the water's way from cell to cell.\n"
        "Clouds traces its level, frame interval, points, missed thunder clouds, the slow-down\n"
        "and the focus, and each cloud as KIND\"WORD\"+NEXT@X,Y/STATE (N plain, T thunder, B bonus;\n"
        "state 3: the word shows); the cloud race traces the time left, difficulty, words typed\n"
        "and clouds made, points, focus, power-up timers and each cloud as\n"
        "KIND\"WORD\"+NEXT@X,YvSPEED$POINTS (N plain, R rocket, G golden; *slow or *double: its power-up).\n"
        "--builder answers the review wizard's choice page: keys=difficult|studied|chosen:KEYS and\n"
        "method=keyboard|text|clouds|wordtris|race (in one value or repeated); the page prints its\n"
        "choices (\"review page: ...\"), is grabbed into --builder-shot and is started; a page that\n"
        "refuses prints \"review page refused: MESSAGE\" and is cancelled. --trace adds the review's\n"
        "keys, key level, material and the drills it runs (\"review: ...\"); the review-wizard\n"
        "result page prints its keys and their difficulty before and after.\n")
           + typingTestUsage();
}

// sources counts the options that choose what runs (--book, --drill, --lesson, --preview, --line,
// --result-page). Giving one of them twice counts twice and fails the final check. A repeated
// single-valued option such as --keys or --shot overwrites the earlier value, while the list
// options (--click, --answer, --policy, --menu, --result, --result-press) append in command-line
// order.
bool parseHarnessOptions(const QStringList& args, HarnessOptions* out, QString* error)
{
    int sources = 0;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& option = args[i];
        // Options without a value.
        if (option == QLatin1String("--book")) {
            out->emptyBook = true;
            ++sources;
            continue;
        }
        // These options only ever set their field to true, so repeating one changes nothing.
        if (option == QLatin1String("--dark") || option == QLatin1String("--turned-off") ||
            option == QLatin1String("--save-results") || option == QLatin1String("--dump")
            || option == QLatin1String("--caps-lock") || option == QLatin1String("--trace")) {
            // Binds a reference to the field the option names, so one assignment serves all six;
            // the last arm can fall to dump because the enclosing test admits only these six
            // names.
            bool& flag = option == QLatin1String("--dark")           ? out->dark
                         : option == QLatin1String("--turned-off")   ? out->turnedOff
                         : option == QLatin1String("--save-results") ? out->saveResults
                         : option == QLatin1String("--caps-lock")    ? out->capsLock
                         : option == QLatin1String("--trace")        ? out->trace
                                                                     : out->dump;
            flag = true;
            continue;
        }
        // Every option past this point takes a value, so an option that is last on the line fails
        // here, even an unknown one, before the unknown-option check can report it.
        if (i + 1 >= args.size()) {
            *error = QStringLiteral("%1 needs a value").arg(option);
            return false;
        }
        // The pre-increment consumes the value, so the loop's ++i moves to the next option; the
        // value is taken as it stands even when it begins with "--".
        const QString value = args[++i];
        QPair<QString, QString> pair;
        if (option == QLatin1String("--drill")) {
            out->drillPath = value;
            ++sources;
        } else if (option == QLatin1String("--lesson")) {
            out->lessonPath = value;
            ++sources;
        } else if (option == QLatin1String("--preview")) {
            out->previewPath = value;
            ++sources;
        } else if (option == QLatin1String("--keyboard")) {
            out->keyboardFile = value;
        } else if (option == QLatin1String("--page-shots")) {
            out->pagesDir = value;
        } else if (option == QLatin1String("--line")) {
            out->line = value;
            ++sources;
        } else if (option == QLatin1String("--course")) {
            out->course = value;
        } else if (option == QLatin1String("--click")) {
            out->clicks.append(value);
        } else if (option == QLatin1String("--keys")) {
            out->keys = value;
        } else if (option == QLatin1String("--answer")) {
            // answerNamed turns the name into the integer stored in answers, which keeps the
            // answers in command-line order.
            int answer = -1;
            if (!answerNamed(value, &answer)) {
                *error = QStringLiteral("--answer takes yes, no, ok or cancel");
                return false;
            }
            out->answers.append(answer);
        } else if (option == QLatin1String("--policy") || option == QLatin1String("--menu")) {
            // --policy and --menu share the NAME=VALUE parsing; the ternary below picks which list
            // receives the pair.
            if (!splitPair(value, &pair)) {
                *error = QStringLiteral("%1 takes NAME=VALUE").arg(option);
                return false;
            }
            (option == QLatin1String("--policy") ? out->policy : out->menu).append(pair);
        } else if (option == QLatin1String("--handle-enter")) {
            if (!yesNo(value, &out->handleEnter)) {
                *error = QStringLiteral("--handle-enter takes yes or no");
                return false;
            }
        } else if (option == QLatin1String("--refuse-close")) {
            bool ok = false;
            // toInt clears ok for non-numbers and for values outside int, so "3x" and
            // "99999999999" both fail; negative counts are refused after a successful parse.
            out->refuseClose = value.toInt(&ok);
            if (!ok || out->refuseClose < 0) {
                *error = QStringLiteral("--refuse-close takes a count");
                return false;
            }
        } else if (option == QLatin1String("--seed")) {
            bool ok = false;
            // Same checks as --refuse-close. seed stays -1 (the program's own sequence) unless
            // this option passes, so 0 is the smallest repeatable seed.
            out->seed = value.toInt(&ok);
            if (!ok || out->seed < 0) {
                *error = QStringLiteral("--seed takes a whole number from 0");
                return false;
            }
        } else if (option == QLatin1String("--shot")) {
            out->shotFile = value;
        } else if (option == QLatin1String("--result-page")) {
            // The kind is checked by isSampleResultKind before it is stored or counted as a
            // source.
            if (!isSampleResultKind(value)) {
                *error = QStringLiteral("--result-page takes exercise, goals, test, exam or topten");
                return false;
            }
            out->resultPage = value;
            ++sources;
        } else if (option == QLatin1String("--result")) {
            if (!splitPair(value, &pair)) {
                *error = QStringLiteral("--result takes NAME=VALUE");
                return false;
            }
            out->result.append(pair);
        } else if (option == QLatin1String("--result-shot")) {
            out->resultShotFile = value;
        } else if (option == QLatin1String("--result-click")) {
            out->resultClick = value;
        } else if (option == QLatin1String("--result-press")) {
            out->resultPresses.append(value);
        } else if (isTypingTestOption(option)) {
            if (!parseTypingTestOption(option, value, &out->typingTest, error))
                return false;
        } else if (option == QLatin1String("--builder-shot")) {
            out->builderShotFile = value;
        } else if (option == QLatin1String("--builder")) {
            // The method names --builder accepts; the keys= values are checked separately below.
            static const QStringList methods{QStringLiteral("keyboard"), QStringLiteral("text"),
                                             QStringLiteral("clouds"), QStringLiteral("wordtris"),
                                             QStringLiteral("race")};
            // The value is split on spaces, so "keys=difficult method=clouds" sets both fields,
            // and repeated --builder options can give the parts separately, with later parts
            // overriding earlier ones. An empty value has no parts and is accepted without
            // changing anything.
            for (const QString& part : value.split(u' ', Qt::SkipEmptyParts)) {
                if (part.startsWith(QLatin1String("keys="))) {
                    // 5 is the length of "keys=". The rest must be difficult or studied, or must
                    // start with "chosen:"; the keys after that prefix are not checked here, so
                    // "chosen:" alone passes.
                    const QString keys = part.mid(5);
                    if (keys != QLatin1String("difficult") && keys != QLatin1String("studied")
                        && !keys.startsWith(QLatin1String("chosen:"))) {
                        *error = QStringLiteral("--builder keys= takes difficult, studied or chosen:KEYS");
                        return false;
                    }
                    out->builderKeys = keys;
                } else if (part.startsWith(QLatin1String("method=")) && methods.contains(part.mid(7))) {
                    out->builderMethod = part.mid(7);
                } else {
                    *error = QStringLiteral("--builder takes keys=difficult|studied|chosen:KEYS and "
                                            "method=keyboard|text|clouds|wordtris|race");
                    return false;
                }
            }
        } else {
            *error = QStringLiteral("unknown option %1").arg(option);
            return false;
        }
    }
    // Checked after the loop, so an error in any option is reported before a missing or repeated
    // source.
    if (sources != 1) {
        *error = QStringLiteral("give exactly one of --drill, --lesson, --preview, --line, --book and --result-page");
        return false;
    }
    return true;
}

} // namespace coursewright
