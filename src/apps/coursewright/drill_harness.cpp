#include "drill_harness.h"

#include "drill_harness_options.h"
#include "harness_keys.h"
#include "harness_output.h"

#include "drill_engine/book_form.h"
#include "drill_engine/editor_preview.h"
#include "drill_engine/engine_sounds.h"
#include "drill_engine/form_view.h"
#include "drill_engine/plain_message_view.h"
#include "course_model/event_loader.h"
#include "editor_session/editor_session.h"
#include "platform/clock.h"
#include "platform/keyboard/xkb_layout_service.h"
#include "platform/services.h"
#include "settings/dynamic_settings.h"
#include "settings/kv_settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace coursewright {

namespace {

QString scriptText(const QString& keys)
{
    if (keys.isEmpty())
        return {};
    QFile file(keys);
    if (QFileInfo(keys).isFile() && file.open(QIODevice::ReadOnly))
        return QString::fromUtf8(file.readAll());
    return keys;
}

// The picture and the control list, taken once: at the end of the script
// while the page still shows, or just before a page that ends unloads.
class Snapshot {
public:
    Snapshot(drill_engine::TBookFormEx& book, const HarnessOptions& options, const QString& shotPath)
        : book_(book), options_(options), shotPath_(shotPath)
    {
    }

    bool take()
    {
        if (taken_)
            return ok_;
        taken_ = true;
        QApplication::processEvents();
        if (!shotPath_.isEmpty()) {
            const QPixmap picture = book_.grab();
            if (picture.isNull() || !picture.save(shotPath_, "PNG")) {
                std::fprintf(stderr, "coursewright: cannot write the screenshot %s\n", qPrintable(shotPath_));
                ok_ = false;
            } else {
                printLine(QStringLiteral("shot=%1 %2x%3").arg(shotPath_).arg(picture.width()).arg(picture.height()));
            }
        }
        if (options_.dump)
            dumpControls(&book_);
        return ok_;
    }
    bool ok() const { return ok_; }

private:
    drill_engine::TBookFormEx& book_;
    const HarnessOptions& options_;
    QString shotPath_;
    bool taken_ = false;
    bool ok_ = true;
};

// The page a drill line stands for. Kinds that have no page yet give none.
std::unique_ptr<drill_engine::TCustomBookView> pageFor(const course_model::TEventLoader& drill)
{
    const QString kind = drill.EventType.toUpper();
    if (kind == QLatin1String("MESSAGE") || kind == QLatin1String("HTMLMESSAGE"))
        return std::make_unique<drill_engine::TPlainMessageView>(QString(), drill.field(3));
    return nullptr;
}

QWidget* keyTarget(drill_engine::TBookFormEx& book)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == &book ? focus : &book;
}

} // namespace

int runDrillHarness(const QStringList& args)
{
    HarnessOptions options;
    QString error;
    if (!parseHarnessOptions(args, &options, &error)) {
        std::fprintf(stderr, "coursewright: %s\n%s", qPrintable(error), qPrintable(harnessUsage()));
        return 2;
    }
    // Relative names are the caller's: the session moves to the installation.
    const QString shotPath = options.shotFile.isEmpty() ? QString() : QFileInfo(options.shotFile).absoluteFilePath();
    const QString script = scriptText(options.keys);

    platform::FakeClock clock;
    HarnessDialogs dialogs(options.answers);
    platform::ScopedServices services;
    services->clock = &clock;
    services->dialogs = &dialogs;
    // The layout of the key script: KORVALA_XKB_LAYOUT or "us", never the desktop's.
    platform::XkbLayoutService layouts;
    platform::ScopedKeyboardLayouts useLayouts(&layouts);
    drill_engine::ScopedSoundRequests sounds;
    sounds->listener = [](int number) { printLine(QStringLiteral("sound=%1").arg(number)); };
    drill_engine::ScopedViewState views;

    editor::EditorSession session;
    if (!session.start())
        return session.exitCode() ? session.exitCode() : 1;
    for (const auto& [key, value] : std::as_const(options.policy))
        if (settings::TDynamicSettings* policy = settings::kvSettings().PolicySettings.get())
            policy->SetSetting(key, value);

    drill_engine::TBookFormEx book;
    drill_engine::PreviewGuard guard;
    QString logo;
    if (settings::TDynamicSettings* policy = settings::kvSettings().PolicySettings.get())
        logo = policy->GetSettingSS(QStringLiteral("MenuLogoFile"));
    drill_engine::applyEditorPreviewSettings(book, logo);
    if (options.dark)
        book.SetDarkMode(true);
    // Menu items of the command line take the place of the preview's own.
    if (!options.menu.isEmpty())
        book.MenuDestroy();
    for (const auto& [name, caption] : std::as_const(options.menu))
        book.AddMenuItem(name, caption);
    book.show();
    QApplication::processEvents();

    Snapshot snapshot(book, options, shotPath);
    KeyPlayer player(layouts, clock, [&book] { return keyTarget(book); }, [] {});
    if (!player.load(script, &error)) {
        std::fprintf(stderr, "coursewright: the key script: %s\n", qPrintable(error));
        return 2;
    }

    if (options.emptyBook) {
        book.SetTurnedOn(!options.turnedOff);
        book.SetMenuVisible(true);
        while (!player.done())
            player.step();
        snapshot.take();
        return snapshot.ok() ? 0 : 1;
    }

    course_model::TEventLoader drill(options.line);
    std::unique_ptr<drill_engine::TCustomBookView> page = pageFor(drill);
    if (!page) {
        // A kind without its page is passed over, as the runner does.
        printLine(QStringLiteral("close=1"));
        printLine(QStringLiteral("result: none"));
        printLine(QStringLiteral("saved=no"));
        return 0;
    }
    page->HandleEnter = options.handleEnter;
    int refusals = options.refuseClose;
    if (refusals > 0)
        page->OnCloseQuery = [&refusals](bool& cancel) {
            if (refusals > 0) {
                --refusals;
                cancel = true;
                printLine(QStringLiteral("close refused"));
            }
        };
    QObject::connect(&book, &drill_engine::TBookFormEx::viewClosing, &book, [&snapshot] { snapshot.take(); });

    // The script plays inside the page's own loop, one step per turn.
    QTimer stepper;
    stepper.setInterval(0);
    QObject::connect(&stepper, &QTimer::timeout, [&] {
        if (!player.done()) {
            player.step();
            return;
        }
        stepper.stop();
        snapshot.take();
        // Nobody is left to press a key: end the page as the Exit button would.
        if (drill_engine::TFormView* view = drill_engine::TFormView::current())
            view->SetExitModal(true);
    });
    stepper.start();
    const int close = page->ShowModal();
    stepper.stop();
    printLine(QStringLiteral("close=%1").arg(close));
    printLine(QStringLiteral("result: none"));
    printLine(QStringLiteral("saved=no"));
    return snapshot.ok() ? 0 : 1;
}

} // namespace coursewright
