/*
 * Drives the typing-test pages of the drill harness from parsed command-line options.
 * parseTypingTestOption fills a TypingTestHarnessOptions one option at a time. answerChooser then
 * reads that struct to print the chooser page, press its controls in order and start or cancel a
 * test. answerTestDialog fills, prints, grabs and presses the custom test dialog. Every step
 * reports itself through printLine, so a run's output shows what the pages held and which presses
 * took effect.
 */
#include "harness_typing_test.h"

#include "harness_grab.h"
#include "harness_output.h"

#include "drill_engine/choose_text_form.h"
#include "drill_engine/choose_text_view.h"
#include "drill_engine/customize_test_form.h"
#include "platform/gui/dark_desktop.h"
#include "platform/gui/modal_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStyle>
#include <memory>

namespace coursewright {

namespace {

// Hidden takes precedence, so a hidden control reads "hidden" even when it is also disabled.
QString onOff(const QWidget* w)
{
    if (w->isHidden())
        return QStringLiteral("hidden");
    return w->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
}

// A button or menu item of the page, by its name.
void press(drill_engine::TChooseTextView& page, const QString& name)
{
    // Menu items are searched first, by objectName; the first match ends the search even when it
    // is disabled and therefore not triggered.
    drill_engine::TTestViewStg* f = page.form();
    if (!f)
        return;
    for (QAction* item : f->AddMenu->actions())
        if (item->objectName() == name) {
            printLine(QStringLiteral("chooser press %1%2").arg(name, item->isEnabled() ? QString() : QStringLiteral(": not shown")));
            if (item->isEnabled())
                item->trigger();
            return;
        }
    // Buttons are looked for on the first page, then in the book. A press counts only when the
    // button is visible and enabled; a missing name is reported the same way as a hidden one, ":
    // not shown".
    auto* button = f->Page1->findChild<QAbstractButton*>(name);
    if (!button)
        button = page.book() ? page.book()->findChild<QAbstractButton*>(name) : nullptr;
    const bool shown = button && button->isVisible() && button->isEnabled();
    printLine(QStringLiteral("chooser press %1%2").arg(name, shown ? QString() : QStringLiteral(": not shown")));
    if (shown)
        button->click();
}

// Only the exact lowercase words "1", "yes" and "true" check a box; any other value, "Yes"
// included, unchecks it.
bool truth(const QString& value)
{
    return value == QLatin1String("1") || value == QLatin1String("yes") || value == QLatin1String("true");
}

void setField(drill_engine::TCustomizeTestForm& form, const QString& name, const QString& value)
{
    // The control's type decides how the value is applied. A name with no such child, or a control
    // of another kind, is printed rather than treated as an error.
    QWidget* field = form.findChild<QWidget*>(name);
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->setText(value);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(field))
        text->setPlainText(QString(value).replace(QLatin1String("\\n"), QLatin1String("\n")));
    else if (auto* spin = qobject_cast<QSpinBox*>(field))
        spin->setValue(value.toInt());
    else if (auto* check = qobject_cast<QAbstractButton*>(field))
        check->setChecked(truth(value));
    else
        printLine(QStringLiteral("dialog: no field %1").arg(name));
}

void printDialog(drill_engine::TCustomizeTestForm& form)
{
    printLine(QStringLiteral("dialog: \"%1\" name=\"%2\" author=\"%3\" text=%4 characters")
                  .arg(form.windowTitle(), form.edName->text(), form.edAuthor->text())
                  .arg(form.memoText->toPlainText().size()));
    // Each chained arg call fills the lowest-numbered placeholders still open. The first call puts
    // the spin value into %1, the next puts onOff and the kilometre label into %2 and %3, and so
    // on. Numbers and strings need separate calls.
    printLine(QStringLiteral("dialog limits: %1 wpm %2 (%3), accuracy %4 %5, speed %6")
                  .arg(form.seMinWpm->value())
                  .arg(onOff(form.seMinWpm), form.lblKpm->text())
                  .arg(form.seAccuracy->value())
                  .arg(onOff(form.seAccuracy), form.rbGross->isChecked() ? QStringLiteral("gross") : QStringLiteral("net")));
    printLine(QStringLiteral("dialog time: %1 min %2, no limit %3, locked %4 %5, official %6")
                  .arg(form.seTimeLimit->value())
                  .arg(onOff(form.seTimeLimit))
                  .arg(form.cbNoTimeLimit->isChecked())
                  .arg(form.cbLockTime->isChecked())
                  .arg(onOff(form.cbLockTime))
                  .arg(form.cbOfficial->isChecked()));
}

} // namespace

int answerTestDialog(QDialog& dialog, const TypingTestHarnessOptions& options, const PageGrabber& grabber)
{
    // Any other dialog is run as the offscreen runner runs it, without the options.
    auto* form = dynamic_cast<drill_engine::TCustomizeTestForm*>(&dialog);
    if (!form)
        return platform::ModalRunner().run(dialog);
    // The style is not owned by the widgets. It is taken back from the form and every child before
    // this pointer deletes it at return, so no widget is left pointing at a deleted style.
    std::unique_ptr<QStyle> darkStyle;
    if (options.dark) {
        darkStyle.reset(platform::makeDarkDesktopStyle());
        form->setStyle(darkStyle.get());
        form->setPalette(platform::darkDesktopPalette());
        for (QWidget* child : form->findChildren<QWidget*>())
            child->setStyle(darkStyle.get());
    }
    form->show();
    // Lets the shown dialog lay itself out before the fields are set.
    QApplication::processEvents();
    for (const auto& [name, value] : options.dialogFields)
        setField(*form, name, value);
    // Lets changes caused by the new values, such as controls becoming enabled, show before the
    // dialog is printed and grabbed.
    QApplication::processEvents();
    printDialog(*form);
    if (!options.dialogShot.isEmpty() && grabber.save(*form, options.dialogShot))
        printLine(QStringLiteral("dialog shot=") + options.dialogShot);
    // With no press, or with presses that never close the dialog, the answer stays Rejected.
    int code = QDialog::Rejected;
    for (const QString& name : options.dialogPresses) {
        auto* button = form->findChild<QAbstractButton*>(name);
        printLine(QStringLiteral("dialog press %1%2").arg(name, button ? QString() : QStringLiteral(": no such button")));
        if (!button)
            continue;
        button->click();
        QApplication::processEvents();
        // Later presses are ignored once the dialog has closed; its own result becomes the answer.
        if (!form->isVisible()) {   // Add, a pack imported, or Cancel ended it
            code = form->result();
            break;
        }
    }
    // Hides a dialog that is still open so it does not outlast the answer.
    form->hide();
    if (darkStyle) {
        for (QWidget* child : form->findChildren<QWidget*>())
            child->setStyle(nullptr);
        form->setStyle(nullptr);
    }
    return code;
}

bool isTypingTestOption(const QString& option)
{
    // Every option listed here takes a value, which parseTypingTestOption receives.
    static const QStringList options{"--test", "--duration", "--chooser-press", "--dialog-field",
                                     "--dialog-press", "--dialog-shot", "--file", "--message-shots"};
    return options.contains(option);
}

bool parseTypingTestOption(const QString& option, const QString& value, TypingTestHarnessOptions* out, QString* error)
{
    // A repeated single-value option overrides the earlier one; list options accumulate in
    // command-line order.
    if (option == QLatin1String("--test")) {
        out->test = value;
    } else if (option == QLatin1String("--duration")) {
        out->duration = value;
    } else if (option == QLatin1String("--chooser-press")) {
        out->chooserPresses << value;
    } else if (option == QLatin1String("--dialog-field")) {
        const qsizetype eq = value.indexOf(u'=');
        // Rejects a value without "=" (index -1) and one with an empty name (index 0). "edName=My
        // test" gives edName and "My test"; "a=b=c" gives a and "b=c".
        if (eq <= 0) {
            *error = QStringLiteral("--dialog-field takes NAME=VALUE");
            return false;
        }
        out->dialogFields.append({value.left(eq), value.mid(eq + 1)});
    } else if (option == QLatin1String("--dialog-press")) {
        out->dialogPresses << value;
    } else if (option == QLatin1String("--dialog-shot")) {
        out->dialogShot = value;
    } else if (option == QLatin1String("--file")) {
        out->files << value;
    } else if (option == QLatin1String("--message-shots")) {
        out->messageShots = value;
    } else {
        *error = QStringLiteral("unknown option %1").arg(option);
        return false;
    }
    return true;
}

QString typingTestUsage()
{
    return QStringLiteral(
        "Typing tests (\"--line EVENT=TEST;N;ASK:*.EXM\" or a TEST drill): the chooser page prints\n"
        "\"chooser ...\" lines, presses --chooser-press NAME (its buttons, e.g. AddTextBtn, DeleteBtn,\n"
        "DiplomaBtn, ResultBtn, BetaReportBtn, and the add menu's AddCustomTestItem, ImportDocumentItem,\n"
        "ImportPackItem, BrowseLibraryItem), then starts --test NAME (a base name) with --duration TEXT\n"
        "(\"5\", \"10 min.\"); without --test the page is grabbed into --shot and cancelled.\n"
        "The custom test dialog takes --dialog-field NAME=VALUE (edName, edAuthor, memoText, seMinWpm,\n"
        "seAccuracy, seTimeLimit, cbPassLimits, cbNoTimeLimit, cbLockTime, cbOfficial, rbGross, ...),\n"
        "is grabbed into --dialog-shot FILE and answered by --dialog-press NAME (btnSave, btnExportZip,\n"
        "btnReset, btnImportFile, btnCancel) in order; without a press it is cancelled.\n"
        "--file PATH answers the file dialogs in order; --message-shots PREFIX grabs every message\n"
        "box into PREFIX1.png, PREFIX2.png, ... (the boxes are printed as \"message: ...\" lines).\n");
}

void printChooser(drill_engine::TChooseTextView& page)
{
    drill_engine::TTestViewStg* f = page.form();
    if (!f)
        return;
    QStringList tests;
    // Lists the test names as the page's list shows them, in its order.
    for (int i = 0; i < f->TextList->count(); ++i)
        tests << f->TextList->item(i)->text();
    printLine(QStringLiteral("chooser tests: ") + tests.join(QStringLiteral(" | ")));
    printLine(QStringLiteral("chooser list %1, selected %2 (%3)")
                  .arg(onOff(f->TextList), page.VFileName.isEmpty() ? QStringLiteral("-") : page.VFileName,
                       page.TestName));
    printLine(QStringLiteral("chooser copyright: ") + f->Copyright->text());
    printLine(QStringLiteral("chooser duration: \"%1\" %2, time=%3")
                  .arg(f->DurationList->currentText(), onOff(f->DurationList))
                  .arg(page.time));
    printLine(QStringLiteral("chooser criteria: accuracy=%1 net=%2 gross=%3 typeall=%4 backspace=%5 hide=%6")
                  .arg(page.acc, page.netsp, page.grsp, page.typeall, page.preventbs, page.hideresults));
    for (int i = 0; i < f->ResultList->count(); ++i)
        printLine(QStringLiteral("chooser result: ") + f->ResultList->item(i)->text());
    printLine(QStringLiteral("chooser figures: %1 | %2 | %3 | %4")
                  .arg(f->DurationLbl->text(), f->GrossSpeedLbl->text(), f->AccuracyLbl->text(),
                       f->NetSpeedLbl->text()));
    printLine(QStringLiteral("chooser buttons: add %1, delete %2, start %3, continue %4, diploma %5, results %6, "
                             "assessment %7")
                  .arg(onOff(f->AddTextBtn), onOff(f->DeleteBtn), onOff(f->OKBtn), onOff(f->ContinueBtn),
                       onOff(f->DiplomaBtn), onOff(f->ResultBtn), onOff(f->BetaReportBtn)));
}

// The caller decides what takeShot grabs; it is called only on the paths that cancel the page.
void answerChooser(drill_engine::TChooseTextView& page, const TypingTestHarnessOptions& options,
                   const std::function<void()>& takeShot)
{
    // Lets the page finish filling before its first print.
    QApplication::processEvents();
    printChooser(page);
    // The page is printed a second time only when presses were given, to show what they changed.
    if (!options.chooserPresses.isEmpty()) {
        for (const QString& name : options.chooserPresses)
            press(page, name);
        printChooser(page);
    }
    if (options.test.isEmpty()) {
        takeShot();
        // Close result 2 cancels the page instead of starting a test.
        page.SetCloseResult(2);
        return;
    }
    // A name the page cannot select is reported and handled like a run without --test: the page is
    // grabbed and then cancelled.
    if (!page.selectTest(options.test)) {
        printLine(QStringLiteral("chooser: no test %1").arg(options.test));
        takeShot();
        page.SetCloseResult(2);
        return;
    }
    drill_engine::TTestViewStg* f = page.form();
    if (!options.duration.isEmpty()) {
        // A locked duration list keeps its value; the output says so instead of failing.
        if (f->DurationList->isEnabled())
            f->DurationList->setEditText(options.duration);
        else
            printLine(QStringLiteral("chooser: the duration is locked"));
    }
    printLine(QStringLiteral("chooser start %1, duration \"%2\"").arg(options.test, f->DurationList->currentText()));
    // Printed after the selection and the duration edit so the criteria and time shown belong to
    // the chosen test.
    printLine(QStringLiteral("chooser criteria: accuracy=%1 net=%2 gross=%3 typeall=%4 backspace=%5 hide=%6, time=%7")
                  .arg(page.acc, page.netsp, page.grsp, page.typeall, page.preventbs, page.hideresults)
                  .arg(page.time));
    // Starting goes through press, so a hidden or disabled start button is reported as ": not
    // shown" and no test begins.
    press(page, QStringLiteral("StartTestBtn"));
}

} // namespace coursewright
