/*
 * A modal dialog for writing a custom typing test: name, author, pass limits, time settings and
 * the text, which can be typed, imported from a document or ZIP pack, or exported as a ZIP. run()
 * sets the target folder, clears the state of the previous showing, can start with the import,
 * then shows the dialog. Add checks the fields, saves the test into the folder and opens it, and
 * run returns that opened test. done_ records that the dialog already has its outcome, a saved
 * test or an installed pack, so a second Add does nothing and no save follows the modal loop.
 */
#include "drill_engine/customize_test_form.h"

#include "drill_engine/pack_import_boxes.h"
#include "drill_engine/test_texts.h"
#include "platform/clock.h"
#include "platform/gui/modal_dialog.h"
#include "platform/gui/wait_cursor.h"
#include "toolbox/language.h"
#include "typing_test/document_text.h"
#include "typing_test/test_pack.h"
#include "typing_test/typing_test.h"
#include "workspace/workspace.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace drill_engine {

namespace {

// The window title and also the caption of every message box this dialog shows.
const QString kTitle = QStringLiteral("Create Custom Typing Test");

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The range is set at creation, so later setValue calls are clamped into it.
QSpinBox* spin(QWidget* parent, const char* name, int low, int high)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(low, high);
    return s;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QPushButton* push(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // A focused button does not become the Enter button; Add is made default on its own.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TCustomizeTestForm::TCustomizeTestForm(workspace::Workspace& workspace, QWidget* parent)
    : QDialog(parent), workspace_(workspace)
{
    setObjectName(QStringLiteral("CustomizeTestForm"));
    setWindowTitle(kTitle);

    edName = new QLineEdit(this);
    edName->setObjectName(QStringLiteral("edName"));
    edAuthor = new QLineEdit(this);
    edAuthor->setObjectName(QStringLiteral("edAuthor"));

    auto* limits = new QGroupBox(QStringLiteral("Pass limits"), this);
    limits->setObjectName(QStringLiteral("gbPassLimits"));
    cbPassLimits = check(limits, "cbPassLimits", QStringLiteral("Enable Pass Limits"));
    // The spin boxes take their ranges from typing_test's constants.
    seMinWpm = spin(limits, "seMinWpm", typing_test::kMinWpmLowest, typing_test::kMinWpmHighest);
    lblKpm = new QLabel(limits);
    lblKpm->setObjectName(QStringLiteral("lblKpm"));
    seAccuracy = spin(limits, "seAccuracy", typing_test::kAccuracyLowest, typing_test::kAccuracyHighest);
    seAccuracy->setSuffix(QStringLiteral(" %"));
    rbNet = new QRadioButton(QStringLiteral("Net speed"), limits);
    rbNet->setObjectName(QStringLiteral("rbNet"));
    rbGross = new QRadioButton(QStringLiteral("Gross speed"), limits);
    rbGross->setObjectName(QStringLiteral("rbGross"));
    auto* limitsGrid = new QGridLayout(limits);
    limitsGrid->addWidget(cbPassLimits, 0, 0, 1, 3);
    limitsGrid->addWidget(new QLabel(QStringLiteral("Minimum WPM:"), limits), 1, 0);
    limitsGrid->addWidget(seMinWpm, 1, 1);
    limitsGrid->addWidget(lblKpm, 1, 2);
    limitsGrid->addWidget(new QLabel(QStringLiteral("Minimum accuracy:"), limits), 2, 0);
    limitsGrid->addWidget(seAccuracy, 2, 1);
    limitsGrid->addWidget(new QLabel(QStringLiteral("Speed type:"), limits), 3, 0);
    limitsGrid->addWidget(rbNet, 3, 1);
    limitsGrid->addWidget(rbGross, 3, 2);

    auto* timing = new QGroupBox(QStringLiteral("Time"), this);
    timing->setObjectName(QStringLiteral("gbTime"));
    cbNoTimeLimit = check(timing, "cbNoTimeLimit", QStringLiteral("No time limit"));
    seTimeLimit = spin(timing, "seTimeLimit", typing_test::kTimeLimitLowest, typing_test::kTimeLimitHighest);
    seTimeLimit->setSuffix(QStringLiteral(" min"));
    cbLockTime = check(timing, "cbLockTime", QStringLiteral("Lock time (cannot change it)"));
    cbOfficial = check(timing, "cbOfficial", QStringLiteral("Official Typing Test"));
    cbPreventBackspace = check(timing, "cbPreventBackspace", QStringLiteral("Prevent Backspace"));
    cbHideResults = check(timing, "cbHideResults", QStringLiteral("Hide Results"));
    auto* timeGrid = new QGridLayout(timing);
    timeGrid->addWidget(new QLabel(QStringLiteral("Time limit:"), timing), 0, 0);
    timeGrid->addWidget(seTimeLimit, 0, 1);
    timeGrid->addWidget(cbNoTimeLimit, 1, 0, 1, 2);
    timeGrid->addWidget(cbLockTime, 2, 0, 1, 2);
    timeGrid->addWidget(cbOfficial, 3, 0, 1, 2);
    timeGrid->addWidget(cbPreventBackspace, 4, 0, 1, 2);
    timeGrid->addWidget(cbHideResults, 5, 0, 1, 2);

    memoText = new QPlainTextEdit(this);
    memoText->setObjectName(QStringLiteral("memoText"));
    memoText->setMinimumHeight(150);

    btnImportFile = push(this, "btnImportFile", QStringLiteral("Import File / ZIP"));
    btnExportZip = push(this, "btnExportZip", QStringLiteral("Export as ZIP"));
    btnReset = push(this, "btnReset", QStringLiteral("Reset"));
    btnSave = push(this, "btnSave", QStringLiteral("Add"));
    btnSave->setDefault(true);
    btnCancel = push(this, "btnCancel", QStringLiteral("Cancel"));

    auto* names = new QGridLayout;
    names->addWidget(new QLabel(QStringLiteral("Test name:"), this), 0, 0);
    names->addWidget(edName, 0, 1);
    names->addWidget(new QLabel(QStringLiteral("Author:"), this), 1, 0);
    names->addWidget(edAuthor, 1, 1);
    auto* groups = new QHBoxLayout;
    groups->addWidget(limits);
    groups->addWidget(timing);
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(new QLabel(QStringLiteral("Test text (typed, pasted or imported):"), this));
    textRow->addStretch();
    textRow->addWidget(btnImportFile);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnExportZip);
    buttons->addWidget(btnReset);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    auto* page = new QVBoxLayout(this);
    page->addLayout(names);
    page->addLayout(groups);
    page->addLayout(textRow);
    page->addWidget(memoText, 1);
    page->addLayout(buttons);
    resize(620, 600);

    // Toggling either check box or changing the WPM runs updateEnables, which also refreshes the
    // KPM label.
    for (QCheckBox* c : {cbPassLimits, cbNoTimeLimit})
        connect(c, &QCheckBox::toggled, this, [this] { updateEnables(); });
    connect(seMinWpm, &QSpinBox::valueChanged, this, [this] { updateEnables(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnReset, &QPushButton::clicked, this, [this] { btnResetClick(); });
    connect(btnImportFile, &QPushButton::clicked, this, [this] { btnImportFileClick(); });
    connect(btnExportZip, &QPushButton::clicked, this, [this] { btnExportZipClick(); });
    // Reset fills every control from default fields and sets the enables, so each new dialog
    // starts in the same state.
    btnResetClick();
}

TCustomizeTestForm::~TCustomizeTestForm() = default;

typing_test::CustomTestFields TCustomizeTestForm::fields() const
{
    typing_test::CustomTestFields f;
    f.name = edName->text();
    f.author = edAuthor->text();
    f.minWpm = seMinWpm->value();
    f.minAccuracy = seAccuracy->value();
    f.timeLimit = seTimeLimit->value();
    f.noTimeLimit = cbNoTimeLimit->isChecked();
    f.passLimits = cbPassLimits->isChecked();
    f.lockTime = cbLockTime->isChecked();
    f.official = cbOfficial->isChecked();
    f.speedType = rbGross->isChecked() ? typing_test::SpeedType::Gross : typing_test::SpeedType::Net;
    f.preventBackspace = cbPreventBackspace->isChecked();
    f.hideResults = cbHideResults->isChecked();
    f.text = memoText->toPlainText();
    f.copyright = copyright;
    return f;
}

// The check boxes may run updateEnables midway with half-set fields; the last call sees all of
// them.
void TCustomizeTestForm::setFields(const typing_test::CustomTestFields& f)
{
    edName->setText(f.name);
    edAuthor->setText(f.author);
    seMinWpm->setValue(f.minWpm);
    seAccuracy->setValue(f.minAccuracy);
    seTimeLimit->setValue(f.timeLimit);
    cbNoTimeLimit->setChecked(f.noTimeLimit);
    cbPassLimits->setChecked(f.passLimits);
    cbLockTime->setChecked(f.lockTime);
    cbOfficial->setChecked(f.official);
    rbNet->setChecked(f.speedType == typing_test::SpeedType::Net);
    rbGross->setChecked(f.speedType == typing_test::SpeedType::Gross);
    cbPreventBackspace->setChecked(f.preventBackspace);
    cbHideResults->setChecked(f.hideResults);
    memoText->setPlainText(f.text);
    updateEnables();
}

void TCustomizeTestForm::updateEnables()
{
    // enablesFor decides from the current fields which groups are usable; the KPM label follows
    // the WPM value even while disabled.
    const typing_test::CustomTestEnables enables = typing_test::enablesFor(fields());
    for (QWidget* w : std::initializer_list<QWidget*>{seMinWpm, lblKpm, seAccuracy, rbNet, rbGross})
        w->setEnabled(enables.passLimitControls);
    for (QWidget* w : std::initializer_list<QWidget*>{seTimeLimit, cbLockTime})
        w->setEnabled(enables.timeLimitControls);
    lblKpm->setText(typing_test::kpmLabel(seMinWpm->value()));
}

void TCustomizeTestForm::btnResetClick() { setFields(typing_test::CustomTestFields()); }

int TCustomizeTestForm::box(const QString& text, platform::MsgIcon icon)
{
    return workspace_.services.dialogs->messageBox(text, kTitle, platform::MsgButtons::Ok, icon);
}

// The clock service gives a day number; it is turned into a QDateTime for saving, importing and
// exporting.
QDateTime TCustomizeTestForm::now() const { return platform::fromDayNumber(workspace_.services.clock->now()); }

bool TCustomizeTestForm::valid()
{
    // An empty text means the fields are valid; any other text is shown in an error box.
    const QString broken = typing_test::validateCustomTest(fields());
    if (broken.isEmpty())
        return true;
    box(broken, platform::MsgIcon::Error);
    return false;
}

void TCustomizeTestForm::btnSaveClick()
{
    if (done_ || !valid())
        return;
    // done_ is set before the save, so a second press does nothing even after a failed save. Any
    // failure rejects the dialog and run returns null.
    done_ = true;
    const typing_test::SavedTest saved = typing_test::saveCustomTest(fields(), FCustomPath, now());
    if (!saved.ok) {
        // The dialog ends without a test: the folder cannot take one.
        box(saved.message, platform::MsgIcon::Error);
        reject();
        return;
    }
    FFileName = saved.baseName;
    // The test is opened again from the folder and the saved base name, so run returns the test as
    // stored.
    auto test = std::make_unique<typing_test::TtypingTest>(FCustomPath, FFileName);
    if (!test->open()) {
        box(test->error(), platform::MsgIcon::Error);
        reject();
        return;
    }
    FTypingTest = std::move(test);
    accept();
}

void TCustomizeTestForm::btnImportFileClick()
{
    platform::FileDialogRequest request;
    request.caption = toolbox::DefinedTexts(workspace_.texts).T(kTextImportDocument);
    request.directory = documentsFolder();
    request.filter = QStringLiteral("All supported formats (*.txt *.rtf *.doc *.docx *.html *.htm *.pdf *.zip);;"
                                    "ZIP archives (*.zip);;Text files (*.txt);;Rich Text (*.rtf);;"
                                    "Word documents (*.doc *.docx);;PDF documents (*.pdf);;"
                                    "HTML files (*.html *.htm);;All files (*)");
    const QString path = workspace_.services.dialogs->openFileName(request);
    // An empty path means the file dialog was cancelled. The suffix decides: zip in any case goes
    // to the pack import, everything else is read as a document.
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0)
        importPack(path);
    else
        importDocument(path);
}

void TCustomizeTestForm::importPack(const QString& path)
{
    // count is the number of tests installed; messages go through box, and zero or less leaves the
    // dialog open.
    const int count = importPackWithBoxes(path, FCustomPath, now(), true,
                                          [this](const QString& text, platform::MsgIcon icon) { box(text, icon); });
    if (count <= 0)
        return;
    // The tests are in the folder: the chooser lists them once the dialog is gone.
    done_ = true;
    reject();
}

void TCustomizeTestForm::importDocument(const QString& path)
{
    typing_test::DocumentText document;
    {
        // The wait cursor ends with this block, before any message box.
        platform::WaitCursor wait;
        document = typing_test::readDocument(path);
    }
    // A failed read leaves the text and the name as they were.
    if (!document.ok) {
        box(document.message, platform::MsgIcon::Error);
        return;
    }
    memoText->setPlainText(document.text);
    // completeBaseName drops only the last suffix: report.v2.docx gives report.v2, followed by the
    // imported text.
    edName->setText(QFileInfo(path).completeBaseName() + QLatin1Char(' ')
                    + toolbox::DefinedTexts(workspace_.texts).T(kTextImported));
}

void TCustomizeTestForm::btnExportZipClick()
{
    // Only valid fields are exported.
    if (!valid())
        return;
    const typing_test::CustomTestFields f = fields();
    platform::FileDialogRequest request;
    request.caption = QStringLiteral("Export Typing Test as ZIP");
    request.directory = documentsFolder();
    request.defaultName = typing_test::safePackName(f.name) + QStringLiteral(".zip");
    request.filter = QStringLiteral("ZIP archives (*.zip)");
    QString path = workspace_.services.dialogs->saveFileName(request);
    if (path.isEmpty())
        return;
    // A name without a suffix gets .zip, so report becomes report.zip; a name with another suffix
    // is kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".zip");
    typing_test::ExportedPack exported;
    {
        platform::WaitCursor wait;
        exported = typing_test::exportTestPack(f, path, now());
    }
    // One box reports the outcome, as information on success and as an error otherwise.
    box(exported.message, exported.ok ? platform::MsgIcon::Information : platform::MsgIcon::Error);
}

std::unique_ptr<typing_test::TtypingTest> TCustomizeTestForm::run(const QString& folder, bool withImport)
{
    // All per-showing state is reset, so one form can be shown again with another folder.
    FCustomPath = folder;
    FFileName.clear();
    FTypingTest.reset();
    done_ = false;
    FAutoTriggerImport = withImport;
    if (FAutoTriggerImport) {
        // The import's file dialog comes first; a pack it installs ends the dialog there.
        FAutoTriggerImport = false;
        btnImportFileClick();
        if (done_)
            return nullptr;
    }
    const int code = platform::runModal(*this);
    // Accepted without Add (nobody there to press it): what the dialog shows is added.
    if (code == QDialog::Accepted && !done_)
        btnSaveClick();
    // Moving the test out leaves the form without one; the result is null after a cancel, a
    // failure or a pack import.
    return std::move(FTypingTest);
}

std::unique_ptr<typing_test::TtypingTest> TCustomizeTestForm::ShowDialog(const QString& CustomPath)
{
    return run(CustomPath, false);
}

std::unique_ptr<typing_test::TtypingTest> TCustomizeTestForm::ShowDialogWithImport(const QString& CustomPath)
{
    return run(CustomPath, true);
}

} // namespace drill_engine
