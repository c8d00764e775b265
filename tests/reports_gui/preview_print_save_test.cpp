// The preview's Print and Save buttons.
#include "preview_fixture.h"

#include "platform/print/printers.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QtEndian>

#include <unistd.h>

using namespace reports;
using namespace reports_test;

TEST_F(PreviewTest, PrintWithoutAPrinterSaysSo)
{
    auto form = makeForm();
    drawPages(*form, 2);
    // Without a printer, Print shows one error message and never opens the printer dialog.
    form->PrintBtn->click();
    ASSERT_EQ(env.dialogs.shown().size(), 1);
    EXPECT_EQ(env.dialogs.shown()[0].text, "No printer is installed.");   // 1005
    EXPECT_EQ(env.dialogs.shown()[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(printers.dialogsShown, 0);
}

TEST_F(PreviewTest, PrintSendsEveryPageAsOneJobNamedAfterTheTitle)
{
    printers.names = {QStringLiteral("Office")};
    auto form = makeForm();
    // A title with an unbalanced parenthesis has to pass unchanged into the job name.
    form->SetTitle(QStringLiteral("Smith (Jr"));
    drawPages(*form, 2);
    form->PrintBtn->click();
    EXPECT_TRUE(env.dialogs.shown().isEmpty());
    ASSERT_EQ(printers.jobs.size(), 1);
    EXPECT_EQ(printers.jobs[0].title, "Smith (Jr");
    // Both pages go into a single job, not one job per page.
    EXPECT_EQ(printers.jobs[0].pages.size(), 2);
}

TEST_F(PreviewTest, PrintCancelledOrFailed)
{
    printers.names = {QStringLiteral("Office")};
    auto form = makeForm();
    drawPages(*form, 1);
    // The printer dialog's answer is scripted: a cancel is silent and records no job.
    printers.answer = {platform::print::PrintOutcome::Cancelled, {}};
    form->PrintBtn->click();
    EXPECT_TRUE(env.dialogs.shown().isEmpty());
    // A failure shows the printer's own message text, once.
    printers.answer = {platform::print::PrintOutcome::Failed, QStringLiteral("The printer is out of paper.")};
    form->PrintBtn->click();
    EXPECT_EQ(env.dialogs.messages(), QStringList{"The printer is out of paper."});
    // The printer dialog opened both times, but neither answer produced a job.
    EXPECT_EQ(printers.dialogsShown, 2);
    EXPECT_TRUE(printers.jobs.isEmpty());
}

TEST_F(PreviewTest, SaveAsksWithTheSaveDialogAndWritesAPdf)
{
    auto form = makeForm();
    drawPages(*form, 2);
    const QString name = env.root.file(QStringLiteral("report"));
    // The queued name answers the next save dialog.
    env.dialogs.pushFileName(name);
    form->PDFButton->click();
    ASSERT_EQ(env.dialogs.shown().size(), 1);
    EXPECT_EQ(env.dialogs.shown()[0].kind, platform::ScriptedDialogs::Shown::SaveFile);
    EXPECT_EQ(env.dialogs.shown()[0].caption, "Save PDF");
    // The dialog is offered the name "Report" as its default.
    EXPECT_EQ(env.dialogs.shown()[0].defaultName, "Report");
    // A name without an extension takes the default one.
    const QByteArray pdf = testsupport::readFile(name + QStringLiteral(".pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF-1.4\r\n"));
    // The PDF's page tree counts two pages, one for each page drawn.
    EXPECT_TRUE(pdf.contains("/Count 2"));
    // Only the name with ".pdf" added is written, never the bare name.
    EXPECT_FALSE(QFile::exists(name));
    // Any busy cursor set while saving has been removed again.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PreviewTest, CancelledSaveWritesNothing)
{
    auto form = makeForm();
    drawPages(*form, 1);
    // Nothing is queued, so the dialog returns no name and no file may appear.
    form->PDFButton->click();   // the dialog answers with no name
    EXPECT_EQ(env.dialogs.shown().size(), 1);
    EXPECT_TRUE(QDir(env.root.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PreviewTest, BmpInAnyCaseSavesPageOneAs24BitBitmap)
{
    auto form = makeForm();
    drawPages(*form, 2);
    form->NextPageBtn->click();   // page 2 shown: still page 1 is saved
    // An upper-case ".BMP" extension still chooses the bitmap format.
    const QString name = env.root.file(QStringLiteral("out.BMP"));
    env.dialogs.pushFileName(name);
    form->PDFButton->click();
    const QByteArray bytes = testsupport::readFile(name);
    ASSERT_GE(bytes.size(), 54);
    EXPECT_TRUE(bytes.startsWith("BM"));
    // The bitmap header's bits per pixel, at byte 28.
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 24);
    QImage image;
    ASSERT_TRUE(image.loadFromData(bytes, "BMP"));
    // The bitmap is the virtual page at its own size, 768 x 1014.
    EXPECT_EQ(image.size(), QSize(768, 1014));
    // Page 1 is red; page 2, blue, is not in the file.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
    // Both corners are red, so the whole of page 1 is in the file, whatever page the window shows.
    EXPECT_EQ(image.pixelColor(700, 1000), QColor(Qt::red));
    EXPECT_TRUE(env.dialogs.messages().isEmpty());
}

TEST_F(PreviewTest, SavingIntoAReadOnlyFolderShowsAnErrorAndWritesNoFile)
{
    auto form = makeForm();
    drawPages(*form, 2);
    testsupport::TempDir folder;
    // Write permission is taken away from the folder.
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    // The super-user writes into any folder that permissions close; /proc
    // takes no new files from anyone.
    const QString dir = ::geteuid() == 0 ? QStringLiteral("/proc") : folder.path();
    // A PDF and a bitmap have to fail the same way: one message, no file and no busy cursor left
    // behind.
    for (const QString& base : {QStringLiteral("report.pdf"), QStringLiteral("report.bmp")}) {
        env.dialogs.clear();
        const QString name = dir + u'/' + base;
        env.dialogs.pushFileName(name);
        form->PDFButton->click();
        EXPECT_EQ(env.dialogs.messages().size(), 1) << base.toStdString();
        EXPECT_FALSE(QFile::exists(name)) << base.toStdString();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << base.toStdString();
    }
    // Not even a hidden leftover may remain in the folder.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // Write permission is given back so that the temporary folder can be removed.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(PreviewTest, AFailedSaveLeavesTheOldFile)
{
    auto form = makeForm();
    drawPages(*form, 1);
    // A folder where the file should be: the rename cannot put the new file
    // there; whatever is there stays.
    const QString name = env.root.file(QStringLiteral("taken.pdf"));
    // A folder takes the file's name.
    ASSERT_TRUE(QDir().mkpath(name));
    const QString inside = env.root.write(QStringLiteral("taken.pdf/keep.txt"), "old");
    env.dialogs.pushFileName(name);
    form->PDFButton->click();
    EXPECT_EQ(env.dialogs.messages().size(), 1);
    // The failed save does not touch what was already at that name.
    EXPECT_EQ(testsupport::readFile(inside), "old");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Printers, NoneWhenTheEnvironmentSaysSo)
{
    // The variable set to "none" selects the fake printers with no printer names and no default
    // page.
    testsupport::ScopedEnv none("KORVALA_PRINTERS", "none");
    const std::unique_ptr<platform::print::Printers> printers = platform::print::makePrinters();
    EXPECT_EQ(printers->name(), "fake");
    EXPECT_TRUE(printers->printerNames().isEmpty());
    EXPECT_EQ(printers->defaultPage(), std::nullopt);
}

TEST(Printers, ProgramWidePrintersCanBeReplaced)
{
    platform::print::FakePrinters fake(QStringLiteral("Office"), QSize(100, 200), 300);
    // While `use` lives, the program-wide printers are the fake.
    platform::print::ScopedPrinters use(&fake);
    EXPECT_EQ(&platform::print::printers(), &fake);
    EXPECT_EQ(platform::print::printers().defaultPage()->pixels, QSize(100, 200));
}
