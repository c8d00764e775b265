#pragma once
// TCustomizeTestForm: the dialog that makes a custom typing test from typed,
// pasted or imported text, saves it as the next "Text" + n of the target
// folder, or exports it as a test pack. A ZIP chosen in its import is
// installed into the folder as a pack. The fields, their rules and the files
// are the typing-test library's; the dialog shows them and asks.
//
// It runs through the modal seam, and every box and file dialog through
// the workspace's dialogs: tests and offscreen runs never wait for a person.
// A run that ends accepted without the Add button (an offscreen run) is
// saved as if Add had been pressed.
#include "platform/dialogs.h"
#include "typing_test/custom_test.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <memory>

namespace typing_test {
class TtypingTest;
}
namespace workspace {
class Workspace;
}

namespace drill_engine {

class TCustomizeTestForm : public QDialog {
    Q_OBJECT
public:
    explicit TCustomizeTestForm(workspace::Workspace& workspace, QWidget* parent = nullptr);
    ~TCustomizeTestForm() override;

    // Runs the dialog for the folder; the new test (open), or none.
    std::unique_ptr<typing_test::TtypingTest> ShowDialog(const QString& CustomPath);
    // The same with the import's file dialog opened as soon as it shows.
    std::unique_ptr<typing_test::TtypingTest> ShowDialogWithImport(const QString& CustomPath);

    // What the controls say, and putting fields into them.
    typing_test::CustomTestFields fields() const;
    void setFields(const typing_test::CustomTestFields& fields);
    // The controls' enabled states and the kpm label follow the fields.
    void updateEnables();

    // The buttons' work (the harness and the tests call them directly).
    void btnSaveClick();
    void btnResetClick();
    void btnImportFileClick();
    void btnExportZipClick();

    // Written into a new test as "Copyright" and "CopyrightUnicode".
    QString copyright;

    QLineEdit* edName;
    QLineEdit* edAuthor;
    QCheckBox* cbPassLimits;
    QSpinBox* seMinWpm;
    QLabel* lblKpm;
    QSpinBox* seAccuracy;
    QRadioButton* rbNet;
    QRadioButton* rbGross;
    QCheckBox* cbNoTimeLimit;
    QSpinBox* seTimeLimit;
    QCheckBox* cbLockTime;
    QCheckBox* cbOfficial;
    QCheckBox* cbPreventBackspace;
    QCheckBox* cbHideResults;
    QPlainTextEdit* memoText;
    QPushButton* btnImportFile;
    QPushButton* btnExportZip;
    QPushButton* btnReset;
    QPushButton* btnSave;
    QPushButton* btnCancel;

    std::unique_ptr<typing_test::TtypingTest> FTypingTest;
    QString FFileName;
    QString FCustomPath;
    bool FAutoTriggerImport = false;

private:
    std::unique_ptr<typing_test::TtypingTest> run(const QString& folder, bool withImport);
    int box(const QString& text, platform::MsgIcon icon);
    QDateTime now() const;
    bool valid();
    void importPack(const QString& path);
    void importDocument(const QString& path);

    workspace::Workspace& workspace_;
    bool done_ = false;   // Add or the import of a pack ended the dialog
};

} // namespace drill_engine
