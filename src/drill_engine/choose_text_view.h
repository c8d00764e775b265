#pragma once
// TChooseTextView: the typing test's chooser page. The learner picks a test
// of the library and a duration and starts it (close result 1), or
// continues a test where they stopped; the page also adds custom tests,
// imports documents and test packs, deletes tests, and lists the learner's
// earlier test results with their three reports.
//
// The page is given what it works with before it shows: the custom-story
// and per-user test folders, the report generator, and the test it should
// continue. Every box and file dialog goes through the workspace's dialogs.
#include "drill_engine/book_view.h"
#include "platform/dialogs.h"
#include "typing_test/test_library.h"

#include <QList>
#include <QString>
#include <memory>

namespace typing_data {
class TResultItem;
class TUser;
}

namespace drill_engine {

class TReports;
class TTestViewStg;

class TChooseTextView : public TCustomBookView {
public:
    TChooseTextView(TBookFormEx& book, workspace::Workspace& workspace);
    ~TChooseTextView() override;

    void Load() override;
    void Unload() override;
    void ButtonClick(QObject* Sender) override;
    // Enter starts the chosen test (and nothing without one); Esc leaves.
    void ShortCut(KeyMessage& Msg, bool& Handled) override;

    // The holder form while loaded.
    TTestViewStg* form() const { return form_.get(); }
    const typing_test::TestLibrary& library() const { return library_; }

    // What the page works with.
    QString Extension;       // which texts to offer (after "ASK:")
    QString CustomStories;   // the custom-story folder
    QString perUserFolder;   // the learner's own test folder
    TReports* reports = nullptr;
    // The online test library's page.
    static const QString kTestLibraryPage;

    // What the learner chose.
    QString VFileName;       // base name of the chosen test
    QString VFilePath;       // its folder
    QString VContinueFile;   // the test the learner typed last ("StoryFile")
    QString TestName;        // its display name
    bool Continue = false;   // started with Continue Test
    int time = 0;            // minutes, 0 = as long as the text lasts
    int forcetime = -1;
    QString hideresults, preventbs, typeall, grsp, acc, netsp;
    QList<typing_data::TResultItem*> ResultList;
    bool NoStories = false;

    // The actions of the page's controls.
    void takeTest(int index);
    // Selects the test with this base name; false when it is not listed.
    bool selectTest(const QString& baseName);
    void parseDuration();
    void selectResult(int row);
    void addTest(bool withImport);
    void importPack();
    void browseLibrary();
    void deleteTest();
    void continueTest();
    void startTest();

private:
    typing_data::TUser* learner() const;
    bool policyOn(const char* key) const;
    int box(const QString& text, platform::MsgIcon icon, platform::MsgButtons buttons = platform::MsgButtons::Ok);
    void setCaptions();
    void fillDurations();
    void buildLibrary();
    void fillResults();
    void applyPreferredTest();
    // The folder new tests go to; empty after telling that it cannot be made.
    QString targetFolder();
    void showReport(const QString& button);
    // Builds the library again and selects that test when given.
    void rebuild(const QString& select);

    std::unique_ptr<TTestViewStg> form_;
    typing_test::TestLibrary library_;
};

} // namespace drill_engine
