/*
 * Runs the typing test chooser page: Load builds a TTestViewStg, moves its Page1 into the book,
 * wires buttons, menu and lists, then fills the durations, the test library and the learner's
 * results and selects the preferred test. Picking a test in takeTest copies its limits, duration
 * and file into the view's fields; starting or continuing sets close result 1 for the caller to
 * read them. Adding, importing and deleting change the test folders and then rebuild the list.
 * form_ exists only between Load and Unload, so most methods check it first.
 */
#include "drill_engine/choose_text_view.h"

#include "drill_engine/choose_text_form.h"
#include "drill_engine/customize_test_form.h"
#include "drill_engine/pack_import_boxes.h"
#include "drill_engine/reports_hook.h"
#include "drill_engine/test_results_list.h"
#include "drill_engine/test_texts.h"
#include "platform/clock.h"
#include "platform/gui/wait_cursor.h"
#include "settings/dynamic_settings.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "toolbox/gui/shell_open.h"
#include "toolbox/language.h"
#include "typing_data/result_item.h"
#include "typing_data/results.h"
#include "typing_data/user.h"
#include "typing_test/custom_test.h"
#include "typing_test/test_folders.h"
#include "typing_test/test_pack.h"
#include "typing_test/typing_test.h"
#include "workspace/workspace.h"

#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QSignalBlocker>
#include <QStandardPaths>

namespace drill_engine {

namespace {

// The value a test file gives Time.locked when the learner may not change the duration.
const QString kOn = QStringLiteral("1");

// A blank limit becomes "0", so nonZero treats an unset limit as no limit; " 80 " gives "80".
QString orZero(const QString& value) { return value.trimmed().isEmpty() ? QStringLiteral("0") : value.trimmed(); }

// Only an empty value and exactly "0" count as zero; "0.0" counts as set.
bool nonZero(const QString& value) { return !value.isEmpty() && value != QLatin1String("0"); }

} // namespace

// The web page browseLibrary opens; the failure message shows it as well.
const QString TChooseTextView::kTestLibraryPage = QStringLiteral("https://korvala.example/typing-tests/");

TChooseTextView::TChooseTextView(TBookFormEx& book, workspace::Workspace& workspace) : TCustomBookView(book, workspace)
{
    MenuVisible = false;
}

TChooseTextView::~TChooseTextView() = default;

// May be null; callers fall back to empty stored settings and skip saving when it is.
typing_data::TUser* TChooseTextView::learner() const { return workspace().learner.user.get(); }

// A missing policy set counts as every policy being off.
bool TChooseTextView::policyOn(const char* key) const
{
    settings::TDynamicSettings* policy = workspace().settings.PolicySettings.get();
    return policy && policy->GetSettingBo(QLatin1String(key));
}

int TChooseTextView::box(const QString& text, platform::MsgIcon icon, platform::MsgButtons buttons)
{
    // Each message box of the page carries the typing test title.
    return workspace().services.dialogs->messageBox(text, shownTexts().T(kTextTypingTestTitle), buttons, icon);
}

void TChooseTextView::setCaptions()
{
    const toolbox::DefinedTexts texts = shownTexts();
    TTestViewStg& f = *form_;
    f.Title1->setText(texts.T(kTextTypingTests));
    f.AddTextBtn->setText(texts.T(kTextAddTest));
    f.DeleteBtn->setText(texts.T(kTextDeleteTestButton));
    f.Duration->setText(texts.T(kTextDuration));
    f.TestText->setText(texts.T(kTextTest));
    f.Completed->setText(texts.T(kTextCompletedTests));
    f.Dura->setText(texts.T(kTextResultDuration));
    f.Gross->setText(texts.T(kTextGrossSpeed));
    f.Accuracy->setText(texts.T(kTextAccuracy));
    f.Net->setText(texts.T(kTextNetSpeed));
    f.DiplomaBtn->setText(texts.T(kTextDiploma));
    // These two captions are fixed English text, not looked up in the program's texts.
    f.BetaReportBtn->setText(QStringLiteral("View & Print Assessment Report"));
    f.ResultBtn->setText(texts.T(kTextPrintResults));
    f.OKBtn->setText(texts.T(kTextStartTest));
    f.ContinueBtn->setText(QStringLiteral("Continue Test"));
}

void TChooseTextView::fillDurations()
{
    const toolbox::DefinedTexts texts = shownTexts();
    QComboBox* list = form_->DurationList;
    list->clear();
    // Row 0 is the own-duration entry, then one row per fixed choice, such as "5 " followed by the
    // short minutes word.
    list->addItem(texts.T(kTextOwnDuration));
    for (const int minutes : {1, 2, 5, 10, 20, 30})
        list->addItem(QString::number(minutes) + QLatin1Char(' ') + texts.T(kTextMinutesShort));
    typing_data::TUser* user = learner();
    const QString stored = user ? user->GetSettingSS(QStringLiteral("TTestTime")) : QString();
    // The TTestTime text Unload saved last time wins over the own-duration caption.
    list->setEditText(stored.isEmpty() ? texts.T(kTextOwnDuration) : stored);
}

void TChooseTextView::buildLibrary()
{
    typing_test::LibraryOptions options;
    options.languageFilter = true;
    // The language the program's texts are in: built-in tests of others are left out.
    options.languageCode = workspace().texts.currentLanguageCode();
    // With no current text language, the language code from the settings filters the built-in
    // tests.
    if (options.languageCode.isEmpty())
        options.languageCode = workspace().settings.LanguageCode;
    options.web = workspace().services.web;
    library_.build(CustomStories, perUserFolder, options);
    TTestViewStg& f = *form_;
    f.TextList->clear();
    // Rebuilding drops the selection: Start is disabled, Continue hidden and the chosen file
    // cleared until takeTest runs again.
    NoStories = library_.isEmpty();
    f.TextList->setEnabled(!NoStories);
    f.DurationList->setEnabled(!NoStories);
    f.DeleteBtn->setEnabled(!NoStories);
    f.OKBtn->setEnabled(false);
    f.ContinueBtn->hide();
    VFileName.clear();
    VFilePath.clear();
    if (NoStories)
        return;
    // Names are added in library order, so a list row is also the index into library_.entries(),
    // which takeTest, deleteTest and selectTest rely on.
    f.TextList->addItems(library_.displayNames());
}

void TChooseTextView::fillResults()
{
    TTestViewStg& f = *form_;
    typing_data::TUser* user = learner();
    // Without a learner or results the list is empty, and the report buttons below are disabled.
    ResultList = user && user->Results ? user->Results->GetTestResults(false) : QList<typing_data::TResultItem*>();
    f.ResultList->clear();
    f.ResultList->addItems(testResultLines(ResultList, user, workspace().texts));
    const bool any = !ResultList.isEmpty();
    for (TSpeedButton2* b : {f.DiplomaBtn, f.ResultBtn, f.BetaReportBtn})
        b->setEnabled(any);
    if (any)
        f.ResultList->setCurrentRow(0);
    selectResult(any ? 0 : -1);
}

void TChooseTextView::selectResult(int row)
{
    TTestViewStg& f = *form_;
    // A result line's ';'-separated fields 2 to 5 fill duration, gross speed, accuracy and net
    // speed; the line "a;b;5 min;40;97%;38" shows 5 min, 40, 97% and 38, and an out-of-range row
    // shows "-" in all four.
    const QStringList fields =
        row >= 0 && row < f.ResultList->count() ? f.ResultList->item(row)->text().split(u';') : QStringList();
    QLabel* labels[] = {f.DurationLbl, f.GrossSpeedLbl, f.AccuracyLbl, f.NetSpeedLbl};
    for (int i = 0; i < 4; ++i)
        labels[i]->setText(fields.isEmpty() ? QStringLiteral("-") : fields.value(i + 2).trimmed());
}

void TChooseTextView::applyPreferredTest()
{
    typing_data::TUser* user = learner();
    if (!user)
        return;
    QString preferred = user->GetGSettingSS(QStringLiteral("PreferredTest"), 1);
    // Cuts the setting at its first dot, so "speed.txt" selects the test whose base name is
    // "speed"; with no dot the whole text is kept.
    preferred = preferred.left(preferred.indexOf(u'.') < 0 ? preferred.size() : preferred.indexOf(u'.'));
    if (!preferred.isEmpty())
        selectTest(preferred);
    // A locked preference still selects its test but keeps the learner from picking another.
    if (user->isSettingLocked(QStringLiteral("PreferredTest")))
        form_->TextList->setEnabled(false);
}

void TChooseTextView::Load()
{
    TCustomBookView::Load();
    TBookFormEx* b = book();
    if (b)
        b->SetTitle(shownTexts().T(kTextTypingTestTitle));
    // A new form is built on every Load, since Unload frees it.
    form_ = std::make_unique<TTestViewStg>();
    TTestViewStg& f = *form_;
    setCaptions();
    NoButtons();
    // Continue is set again only by continueTest, so a plain start after a reload never resumes.
    Continue = false;
    if (b)
        b->MoveContents(f.Page1);
    // The delegate gets the list as parent, which frees it with the form.
    f.ResultList->setItemDelegate(new TestResultsDelegate(b && b->DarkMode(), f.ResultList));
    if (b && b->DarkMode()) {
        // The dark colouring lightens the box's text but leaves its ground light.
        QPalette pal = f.DurationList->palette();
        for (const QPalette::ColorRole ground : {QPalette::Base, QPalette::Button, QPalette::Window})
            pal.setColor(ground, QColor(0x2A, 0x2A, 0x2A));
        for (const QPalette::ColorRole text : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            pal.setColor(text, QColor(0xE0, 0xE0, 0xE0));
        // Disabled text stays grey so a locked duration still looks locked on the dark ground.
        pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
        pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
        f.DurationList->setPalette(pal);
        if (QWidget* editor = f.DurationList->lineEdit())
            editor->setPalette(pal);
    }

    f.DeleteBtn->setVisible(!policyOn("PreventStoryDeletion"));
    const bool adding = !policyOn("PreventStoryAdding");
    f.AddTextBtn->setVisible(adding);
    f.AddMenuBtn->setVisible(adding);
    f.BrowseLibraryItem->setEnabled(!policyOn("RemoveInternetLinks"));

    // AddMenuBtn is left out here because its own connection below opens the menu.
    for (TSpeedButton2* button : {f.AddTextBtn, f.DeleteBtn, f.OKBtn, f.ContinueBtn, f.DiplomaBtn, f.ResultBtn,
                                  f.BetaReportBtn})
        routeClick(button);
    keepRouting(QObject::connect(f.AddMenuBtn, &QAbstractButton::clicked, f.AddMenu, [&f] {
        // Mapping (0, height) puts the menu's top-left corner at the button's bottom-left corner.
        f.AddMenu->popup(f.AddMenuBtn->mapToGlobal(QPoint(0, f.AddMenuBtn->height())));
    }));
    keepRouting(QObject::connect(f.AddCustomTestItem, &QAction::triggered, [this] { addTest(false); }));
    keepRouting(QObject::connect(f.ImportDocumentItem, &QAction::triggered, [this] { addTest(true); }));
    keepRouting(QObject::connect(f.ImportPackItem, &QAction::triggered, [this] { importPack(); }));
    keepRouting(QObject::connect(f.BrowseLibraryItem, &QAction::triggered, [this] { browseLibrary(); }));

    // The list signals are connected only after this first fill, so filling and setCurrentRow(0)
    // do not run takeTest or parseDuration again; takeTest(0) is called directly instead.
    fillDurations();
    buildLibrary();
    if (!NoStories) {
        f.TextList->setCurrentRow(0);
        takeTest(0);
    }
    fillResults();
    // Runs after the first test is taken, so a stored preference replaces that default choice.
    applyPreferredTest();

    keepRouting(QObject::connect(f.TextList, &QListWidget::currentRowChanged, [this](int row) { takeTest(row); }));
    // A double click takes the clicked test and starts it at once.
    keepRouting(QObject::connect(f.TextList, &QListWidget::itemDoubleClicked, [this](QListWidgetItem*) {
        takeTest(form_->TextList->currentRow());
        startTest();
    }));
    keepRouting(QObject::connect(f.DurationList, &QComboBox::currentTextChanged, [this] { parseDuration(); }));
    keepRouting(QObject::connect(f.ResultList, &QListWidget::currentRowChanged, [this](int row) { selectResult(row); }));
    if (b)
        b->captureBook(3);
}

bool TChooseTextView::selectTest(const QString& baseName)
{
    // Returns false when no test has this base name or the page is not loaded.
    const int index = library_.indexOf(baseName);
    if (index < 0 || !form_)
        return false;
    // The blocker stops currentRowChanged from running takeTest too; it is called once, directly.
    const QSignalBlocker quiet(form_->TextList);
    form_->TextList->setCurrentRow(index);
    takeTest(index);
    return true;
}

void TChooseTextView::takeTest(int index)
{
    // Rows outside the library, such as -1 when the list is cleared, are ignored.
    if (!form_ || index < 0 || index >= library_.size())
        return;
    const typing_test::LibraryEntry& entry = library_.entries()[index];
    typing_test::TtypingTest& test = *entry.test;
    const toolbox::DefinedTexts texts = shownTexts();
    TTestViewStg& f = *form_;
    f.DeleteBtn->setEnabled(true);
    f.OKBtn->setEnabled(true);
    VFileName = entry.baseName;
    VFilePath = entry.folder;
    acc = orZero(test.value(QStringLiteral("MinAccuracy")));
    netsp = orZero(test.value(QStringLiteral("MinSpeed")));
    grsp = orZero(test.value(QStringLiteral("MinGrossSpeed")));
    typeall = test.value(QStringLiteral("mustTypeAll")).trimmed();
    // A missing mustTypeAll value becomes "2".
    if (typeall.isEmpty())
        typeall = QStringLiteral("2");
    preventbs = test.value(QStringLiteral("PreventBackspace")).trimmed();
    hideresults = test.value(QStringLiteral("HideResults")).trimmed();

    QString line = test.copyrightLine();
    if (nonZero(acc))
        line += QStringLiteral(" (") + texts.T(kTextMinAccuracy) + QLatin1Char(' ') + acc + QStringLiteral("%)");
    if (nonZero(netsp))
        line += QStringLiteral(" (") + texts.T(kTextMinNetSpeed) + QLatin1Char(' ') + netsp + QLatin1Char(' ')
                + texts.T(kTextWpm) + QLatin1Char(')');
    if (nonZero(grsp))
        line += QStringLiteral(" (") + texts.T(kTextMinGrossSpeed) + QLatin1Char(' ') + grsp + QLatin1Char(' ')
                + texts.T(kTextWpm) + QLatin1Char(')');
    f.Copyright->setText(line.trimmed());

    // Three cases: a non-zero Time fixes the shown duration, "0" falls back to the learner's
    // stored TTestTime, and a missing value shows the own-duration entry.
    const QString minutes = test.value(QStringLiteral("Time")).trimmed();
    {
        // The list's own change would parse the duration again halfway.
        const QSignalBlocker quiet(f.DurationList);
        if (nonZero(minutes)) {
            f.DurationList->setEditText(minutes + QLatin1Char(' ') + texts.T(kTextMinutesShort));
            time = minutes.toInt();
        } else if (minutes == QLatin1String("0")) {
            typing_data::TUser* user = learner();
            const QString stored = user ? user->GetSettingSS(QStringLiteral("TTestTime")) : QString();
            f.DurationList->setEditText(stored.isEmpty() ? texts.T(kTextOwnDuration) : stored);
        } else {
            f.DurationList->setEditText(texts.T(kTextOwnDuration));
        }
    }
    f.DurationList->setEnabled(test.value(QStringLiteral("Time.locked")).trimmed() != kOn);
    TestName = entry.displayName;
    // Parsed after the blocker ends, so time always matches the text now shown, whichever case set
    // it.
    parseDuration();

    typing_data::TUser* user = learner();
    // A positive StoryPointer for this file means an unfinished run, so Continue is offered only
    // then.
    const int pointer = user ? user->GetSettingSS(QStringLiteral("StoryPointer_") + VFileName).toInt() : 0;
    f.ContinueBtn->setVisible(pointer > 0);
}

void TChooseTextView::parseDuration()
{
    // Re-read from the shown text each time, so a typed duration counts too.
    if (form_)
        time = typing_test::parseTestDuration(form_->DurationList->currentText());
}

void TChooseTextView::startTest()
{
    // With no test chosen, Start does nothing and the page stays open.
    if (VFileName.isEmpty())
        return;
    parseDuration();
    // Close result 1 tells the caller to start the test with the fields set by takeTest.
    SetCloseResult(1);
}

void TChooseTextView::continueTest()
{
    typing_data::TUser* user = learner();
    const int pointer = user ? user->GetSettingSS(QStringLiteral("StoryPointer_") + VFileName).toInt() : 0;
    // The learner cannot be null past this check, since pointer is 0 without one.
    if (VFileName.isEmpty() || pointer <= 0)
        return;
    Continue = true;
    // The stored position is handed over before closing, so the test resumes there.
    user->SetSetting(QStringLiteral("CurrentTestPointer"), pointer);
    startTest();
}

void TChooseTextView::deleteTest()
{
    const int index = form_ ? form_->TextList->currentRow() : -1;
    if (index < 0 || index >= library_.size())
        return;
    const QString name = library_.entries()[index].displayName;
    // The '\r' puts the test name on its own line; anything other than Yes keeps the test.
    if (box(shownTexts().T(kTextDeleteTest) + QLatin1Char('\r') + name, platform::MsgIcon::Warning,
            platform::MsgButtons::YesNo)
        != platform::mrYes)
        return;
    QString message;
    // A failed removal shows its message, but the list is rebuilt either way.
    if (!library_.remove(index, &message))
        box(message, platform::MsgIcon::Error);
    rebuild(QString());
}

QString TChooseTextView::targetFolder()
{
    // On failure the message names perUserFolder when no folder was found, and an empty result
    // tells callers to stop.
    const QString folder = typing_test::newTestFolder(CustomStories, perUserFolder);
    if (folder.isEmpty() || !typing_test::ensureTestFolder(folder)) {
        box(typing_test::cannotCreateTestFolderMessage(folder.isEmpty() ? perUserFolder : folder),
            platform::MsgIcon::Error);
        return {};
    }
    return folder;
}

void TChooseTextView::rebuild(const QString& select)
{
    if (!form_)
        return;
    // Blocks currentRowChanged while the list is cleared and refilled, so takeTest does not run
    // for passing rows.
    const QSignalBlocker quiet(form_->TextList);
    buildLibrary();
    if (!select.isEmpty())
        selectTest(select);
}

void TChooseTextView::addTest(bool withImport)
{
    if (!form_ || policyOn("PreventStoryAdding"))
        return;
    const QString folder = targetFolder();
    if (folder.isEmpty())
        return;
    TCustomizeTestForm dialog(workspace(), book());
    typing_data::TUser* user = learner();
    const QDate today = platform::fromDayNumber(workspace().services.clock->now()).date();
    dialog.copyright = shownTexts().T(kTextCreatedBy) + QLatin1Char(' ')
                       + (user ? user->getUserNameUnicode() : QString()) + QLatin1Char(' ')
                       + QLocale::system().toString(today, QLocale::ShortFormat);
    const std::unique_ptr<typing_test::TtypingTest> added =
        withImport ? dialog.ShowDialogWithImport(folder) : dialog.ShowDialog(folder);
    // A cancelled dialog returns null, so the rebuilt list then has no selection.
    rebuild(added ? added->Filename : QString());
}

void TChooseTextView::importPack()
{
    if (!form_ || policyOn("PreventStoryAdding"))
        return;
    platform::FileDialogRequest request;
    request.caption = QStringLiteral("Select a ZIP file to import");
    request.directory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    request.filter = QStringLiteral("ZIP files (*.zip)");
    const QString path = workspace().services.dialogs->openFileName(request);
    if (path.isEmpty())
        return;
    const QString folder = targetFolder();
    if (folder.isEmpty())
        return;
    // The import reports its problems through this page's message boxes; a count of zero or less
    // leaves the list unchanged.
    const int count = importPackWithBoxes(path, folder, platform::fromDayNumber(workspace().services.clock->now()),
                                          false, [this](const QString& text, platform::MsgIcon icon) { box(text, icon); });
    if (count <= 0)
        return;
    rebuild(QString());   // nothing selected: the learner picks one of the new tests
}

void TChooseTextView::browseLibrary()
{
    if (policyOn("RemoveInternetLinks"))
        return;
    if (toolbox::ShellOpen(kTestLibraryPage) < 32)   // 32 and above: opened
        box(QStringLiteral("The test library page could not be opened:\r") + kTestLibraryPage,
            platform::MsgIcon::Warning);
}

void TChooseTextView::showReport(const QString& button)
{
    const int row = form_ ? form_->ResultList->currentRow() : -1;
    // reports may be null; then, as with no selected result, the buttons do nothing.
    if (!reports || row < 0 || row >= ResultList.size())
        return;
    typing_data::TUser* user = learner();
    const typing_data::TResultItem& result = *ResultList[row];
    const bool noPrinting = policyOn("DisablePrintReport");
    // Any name other than DiplomaBtn or ResultBtn opens the assessment report.
    if (button == QLatin1String("DiplomaBtn"))
        reports->TestDiploma(user, result, noPrinting, policyOn("DisablePDF"));
    else if (button == QLatin1String("ResultBtn"))
        reports->TestResults(user, result, nullptr, noPrinting, policyOn("DisablexxPDF"));
    else
        reports->TestBetaReport(user, result, noPrinting, policyOn("DisablePDF"));
}

void TChooseTextView::ButtonClick(QObject* Sender)
{
    // The base class sees every click first; only the page's own buttons are handled below.
    TCustomBookView::ButtonClick(Sender);
    if (!Sender || !form_)
        return;
    const QString name = Sender->objectName();
    if (name == QLatin1String("StartTestBtn"))
        startTest();
    else if (name == QLatin1String("ContinueBtn"))
        continueTest();
    else if (name == QLatin1String("AddTextBtn"))
        addTest(false);
    else if (name == QLatin1String("DeleteBtn"))
        deleteTest();
    else if (name == QLatin1String("DiplomaBtn") || name == QLatin1String("ResultBtn")
             || name == QLatin1String("BetaReportBtn"))
        showReport(name);
}

void TChooseTextView::ShortCut(KeyMessage& Msg, bool& Handled)
{
    // Enter starts the chosen test unless something earlier handled the key; every other key goes
    // to the base class.
    if (!Handled && (Msg.key == Qt::Key_Return || Msg.key == Qt::Key_Enter)) {
        Handled = true;
        startTest();
        return;
    }
    TCustomBookView::ShortCut(Msg, Handled);
}

void TChooseTextView::Unload()
{
    // The duration text is saved before the form is freed, so fillDurations shows it next time.
    if (form_)
        if (typing_data::TUser* user = learner())
            user->SetSetting(QStringLiteral("TTestTime"), form_->DurationList->currentText());
    library_.clear();
    TCustomBookView::Unload();
    // The form goes last, after the base class has unloaded the page.
    form_.reset();
}

} // namespace drill_engine
