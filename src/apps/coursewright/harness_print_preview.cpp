/*
 * Opens the report print preview offscreen with a given number of drawn sample pages and saves a
 * picture of it. Options are parsed and checked first, then the language texts are loaded. Next
 * the form is filled page by page between BeginDoc and EndDoc, with a fake printer and console
 * dialogs. The grab happens inside EndDoc: a scripted modal runner stands in for the dialog's
 * modal run, shows and grabs the dialog, and rejects it at once. The form's status, scale and page
 * geometry are printed afterwards.
 */
#include "harness_print_preview.h"

#include "platform/gui/dark_desktop.h"
#include "platform/dialogs.h"
#include "platform/gui/fakes/scripted_modal_runner.h"
#include "platform/print/fake_printers.h"
#include "reports/gui/preview_form.h"
#include "settings/localize.h"
#include "workspace/workspace.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

namespace coursewright {

namespace {

const QString kCall = QStringLiteral("--preview-sample");
// Upper bound for N, quoted in the usage text; 0 or 51 pages both end with exit code 2.
constexpr int kMaxPages = 50;

int usageError(const QString& why)
{
    std::fprintf(stderr,
                 "coursewright --preview-sample: %s\n"
                 "usage: coursewright --preview-sample N --shot FILE [--dark]   (N from 1 to %d)\n",
                 qPrintable(why), kMaxPages);
    return 2;
}

// A page of the kind a report draws: a heading, ruled lines of text, a box
// and the page number, sized for the surface's resolution.
void drawSamplePage(QPainter& painter, QSize page, int ppi, int number, int count)
{
    // At 300 ppi unit is 3.125, so the 26-pixel heading becomes int(81.25) = 81 pixels and the
    // page keeps its look at any resolution.
    const double unit = ppi / 96.0;   // layout in 96-ppi pixels, whatever the page's resolution
    const auto px = [unit](double v) { return int(v * unit); };
    painter.setPen(QPen(Qt::black, std::max(1, px(1))));
    QFont heading(QStringLiteral("DejaVu Sans"));
    heading.setPixelSize(px(26));
    heading.setBold(true);
    painter.setFont(heading);
    painter.drawText(px(60), px(90), QStringLiteral("Sample report"));
    QFont body(QStringLiteral("DejaVu Sans"));
    body.setPixelSize(px(14));
    painter.setFont(body);
    const QString pageText = QStringLiteral("Page %1 of %2").arg(number).arg(count);
    painter.drawText(QRect(0, px(40), page.width() - px(60), px(30)), Qt::AlignRight, pageText);
    painter.drawLine(px(60), px(110), page.width() - px(60), px(110));
    for (int line = 0; line < 30; ++line) {
        const int y = px(150 + line * 24);
        if (y > page.height() - px(200))
            break;
        painter.drawText(px(60), y,
                         QStringLiteral("Line %1: the quick brown fox jumps over the lazy dog.").arg(line + 1));
    }
    painter.setBrush(QColor(220, 230, 245));
    painter.drawRect(px(60), page.height() - px(170), page.width() - px(120), px(110));
    painter.drawText(QRect(px(60), page.height() - px(170), page.width() - px(120), px(110)), Qt::AlignCenter,
                     QStringLiteral("Signature"));
}

bool loadTexts(settings::TLocalize& texts)
{
    const QString root = qEnvironmentVariable("KORVALA_ROOT");
    // The folder is made absolute, so a relative KORVALA_ROOT is read from the current directory.
    texts.setFolder(root.isEmpty() ? QCoreApplication::applicationDirPath() : QDir(root).absolutePath());
    texts.setProgram(settings::TLocalize::Program::Editor);
    // A return of 0 is taken as success; any other value prints the folder and the loader's last
    // error and fails.
    if (texts.LoadAuto(QStringLiteral("language"), settings::TLocalize::Full) == 0)
        return true;
    std::fprintf(stderr, "coursewright --preview-sample: no usable language texts in %s: %s\n",
                 qPrintable(texts.folder()), qPrintable(texts.lastError()));
    return false;
}

} // namespace

bool isPreviewSampleCall(const QStringList& args) { return !args.isEmpty() && args.first() == kCall; }

int runPreviewSample(QApplication& app, const QStringList& arguments, workspace::Workspace& ws,
                     const PageGrabber& grabber)
{
    // Drops the --preview-sample word itself, which isPreviewSampleCall matched as the first
    // argument.
    QStringList args = arguments.mid(1);
    if (args.isEmpty())
        return usageError(QStringLiteral("no page count"));
    bool ok = false;
    const int count = args.takeFirst().toInt(&ok);
    if (!ok || count < 1 || count > kMaxPages)
        return usageError(QStringLiteral("the page count is a number from 1 to %1").arg(kMaxPages));
    QString shot;
    bool dark = false;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--dark")) {
            dark = true;
        } else if (option == QLatin1String("--shot") && !args.isEmpty() && shot.isEmpty()) {
            shot = args.takeFirst();
        } else {
            return usageError(QStringLiteral("unknown option ") + option);
        }
    }
    if (shot.isEmpty())
        return usageError(QStringLiteral("--shot FILE is missing"));
    if (dark)
        platform::applyDarkDesktop(app);

    if (!loadTexts(ws.texts))
        return 1;
    // Nobody answers a box in an offscreen grab: it goes to standard error.
    platform::ConsoleDialogs consoleDialogs;
    // No printer: the pages are the virtual page, whatever this machine has.
    platform::print::FakePrinters noPrinter;

    reports::TPreviewForm form(noPrinter, ws.texts, consoleDialogs);
    form.SetTitle(QStringLiteral("Sample report"));
    form.BeginDoc();
    for (int page = 1; page <= count; ++page) {
        if (page > 1)
            form.NewPage();
        drawSamplePage(*form.GetCanvas(), form.PageSize(), form.PixelsPerInch(), page, count);
    }

    const QString path = QFileInfo(shot).absoluteFilePath();
    bool saved = false;
    // saved is set only inside this lambda. If EndDoc never runs a dialog through this runner, or
    // the grab fails, the call returns 1.
    platform::ScriptedModalRunner grab([&](QDialog& dialog) {
        dialog.show();
        QApplication::processEvents();
        saved = grabber.save(dialog, path).has_value();
        // Returning Rejected ends the modal run at once, as if the window had been closed.
        return int(QDialog::Rejected);
    });
    // The runner stays in force until this function returns, which covers the EndDoc call below.
    platform::ScopedModalRunner useGrab(&grab);
    form.EndDoc();
    if (!saved)
        return 1;   // said by the grabber
    const QRect panel = form.pagePanelGeometry();
    std::printf("Screenshot: %s\n", qPrintable(path));
    std::printf("Status: %s\n", qPrintable(form.statusText(2)));
    std::printf("Scale: %s\n", qPrintable(form.ScaleCombo->currentText()));
    std::printf("Page: %dx%d at %d ppi, panel %d,%d %dx%d\n", form.PageSize().width(), form.PageSize().height(),
                form.PixelsPerInch(), panel.x(), panel.y(), panel.width(), panel.height());
    std::fflush(stdout);
    return 0;
}

} // namespace coursewright
