#include "desktop_session.h"

#include "monitor/gui/graph_window.h"
#include "monitor/gui/info_on_top.h"
#include "monitor/gui/monitor_windows.h"
#include "monitor/monitor_display.h"
#include "platform/capture/scripted_key_source.h"
#include "platform/file_page_trim.h"
#include "platform/gui/display_choice.h"
#include "toolbox/gui/program_icons.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace tallyhawk {

bool wantsWindows(const QStringList& arguments)
{
    for (const QString& arg : arguments.mid(1))
        if (arg == u"--replay" || arg == u"--send" || arg == u"--status")
            return false;
    return true;
}

std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
    const QStringList arguments = platform::programArguments(argc, argv);
    if (!wantsWindows(arguments))
        return std::make_unique<QCoreApplication>(argc, argv);
    platform::useOffscreenWithoutDisplay(arguments);
    platform::quietOffscreenNotices();
    auto app = std::make_unique<QApplication>(argc, argv);
    // Closing or hiding the widget does not end the monitor.
    QApplication::setQuitOnLastWindowClosed(false);
    // Every window of the monitor (widget, graph, settings) shows its icon.
    QApplication::setWindowIcon(toolbox::programIcon(toolbox::ProgramIcon::Tallyhawk));
    return app;
}

QString takeScreenshotOption(QStringList& arguments, QString* error)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--screenshot"));
    if (at < 0)
        return {};
    if (at + 1 >= arguments.size() || arguments[at + 1].isEmpty() || arguments[at + 1].startsWith(u'-')) {
        *error = QStringLiteral("--screenshot needs a file.");
        arguments.remove(at);
        return {};
    }
    const QString file = arguments[at + 1];
    arguments.remove(at, 2);
    return file;
}

namespace {

// A window as it paints itself, cut to its shape: the grab depends on
// neither a window manager nor a compositor, and works offscreen too.
QImage shaped(QWidget& window)
{
    const QImage painted = window.grab().toImage();
    QImage image(painted.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (!window.mask().isEmpty())
        painter.setClipRegion(window.mask());
    painter.drawImage(0, 0, painted);
    return image;
}

} // namespace

QImage grabWindows(monitor::gui::MonitorWindows& windows)
{
    const QImage widget = shaped(windows.widget());
    const QImage graph = shaped(windows.graphWindow());
    constexpr int kGap = 16;
    QImage image(widget.width() + kGap + graph.width(), qMax(widget.height(), graph.height()),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(0, 0, widget);
    painter.drawImage(widget.width() + kGap, 0, graph);
    return image;
}

bool saveScreenshot(const QImage& image, const QString& file, QString* error)
{
    QSaveFile out(file);
    const QByteArray suffix = QFileInfo(file).suffix().toLower().toLatin1();
    const QByteArray format = QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray("png");
    if (!out.open(QIODevice::WriteOnly) || !image.save(&out, format.constData()) || !out.commit()) {
        *error = QStringLiteral("The screenshot could not be written to ") + file + QStringLiteral(": ")
                 + out.errorString();
        return false;
    }
    return true;
}

void trimAtRest(monitor::gui::MonitorWindows& windows, std::function<bool()> typing)
{
    // Reading the memory map and mapping the pages in again both cost time:
    // once per rest is enough. A rest starts after start-up, and when the
    // widget fades out after it came forward for a burst of typing; the
    // fade-out that follows a single key in between belongs to the same
    // rest. A trim while a burst was still going on was no rest: the burst's
    // own fade-out trims again.
    auto due = std::make_shared<bool>(true);
    auto pages = std::make_shared<platform::FilePageTrim>();
    monitor::gui::WidgetFade& fade = windows.widget().fade();
    const auto atRest = [due, pages, typing = std::move(typing)] {
        if (!*due)
            return;
        pages->trim();
        *due = typing && typing();
    };
    constexpr int kSettleMs = 5000;
    QTimer::singleShot(kSettleMs, &windows.widget(), atRest);
    QObject::connect(&fade, &monitor::gui::WidgetFade::fadedOut, &windows.widget(), atRest);
    QObject::connect(&fade, &monitor::gui::WidgetFade::fadeInStarted, &windows.widget(), [due] { *due = true; });
}

void screenshotAtEnd(platform::capture::ScriptedKeySource& source, monitor::gui::MonitorWindows& windows,
                     const QString& file)
{
    QObject::connect(&source, &platform::capture::ScriptedKeySource::finished, &source, [&windows, file] {
        // Two refreshes: the last keys reach the widget and the graph.
        QTimer::singleShot(2 * monitor::MonitorDisplay::kRefreshMs + 50, [&windows, file] {
            QString error;
            const bool saved = saveScreenshot(grabWindows(windows), file, &error);
            if (!saved)
                std::fprintf(stderr, "tallyhawk: %s\n", error.toLocal8Bit().constData());
            QCoreApplication::exit(saved ? 0 : 1);
        });
    });
}

} // namespace tallyhawk
