#include "monitor/replay.h"

#include "analyzer/typing_analyzer.h"
#include "monitor/analysis_session.h"
#include "monitor/key_translation.h"
#include "monitor/monitor_installation.h"
#include "monitor/notification_check.h"
#include "platform/capture/scripted_key_source.h"
#include "platform/clock.h"
#include "platform/keyboard/display_layout_probe.h"
#include "platform/keyboard/xkb_layout_service.h"
#include "platform/paths.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "program_settings/program_settings.h"
#include "typing_data/user.h"
#include "typing_data/user_folders.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <memory>

namespace monitor {

namespace {

void fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// The 200 ms idle timer of the live monitor, run on the script's clock: when
// the next event, or the end of the script, comes 6 s or more after the last
// character key, the idle cancel happens at the moment the timer would have
// seen it, not later, so the typing time does not take in the silence.
void runIdleTimer(MonitorAnalysis& analysis, platform::FakeClock& clock)
{
    if (!analysis.idleMarked())
        return;
    const quint32 tick = clock.tickCount();
    const quint32 due = analysis.idleMark() + MonitorAnalysis::kIdleMs;
    const quint32 late = tick - due;
    if (tick - analysis.idleMark() < MonitorAnalysis::kIdleMs)
        return;
    const double now = clock.now();
    clock.setTickCount(due);
    clock.setNow(now - late / 86400000.0);
    analysis.IdleCheck();
    clock.setTickCount(tick);
    clock.setNow(now);
}

QList<PairTiming> slowestPairs(const TBigramDictionary& dictionary, int amount)
{
    QList<PairTiming> pairs;
    for (const TBigramRecord& r : dictionary.records())
        if (r.count > 0 && r.timeSum > 0)
            pairs.append({r.bigram, r.timeSum / r.count, r.count});
    std::stable_sort(pairs.begin(), pairs.end(), [](const PairTiming& a, const PairTiming& b) {
        return a.averageMs != b.averageMs ? a.averageMs > b.averageMs : a.pair < b.pair;
    });
    return pairs.mid(0, amount);
}

} // namespace

bool runReplay(const ReplayOptions& options, const platform::Services& services, ReplaySummary* summary,
               QString* error)
{
    std::unique_ptr<platform::XkbLayoutService> ownLayouts;
    platform::KeyboardLayoutService* layouts = options.layouts;
    if (!layouts) {
        ownLayouts = std::make_unique<platform::XkbLayoutService>(std::make_unique<platform::NoDisplayProbe>());
        layouts = ownLayouts.get();
    }

    platform::capture::ScriptedKeySource source(layouts);
    // Without a "time" line the script starts now. The tick count starts
    // above 0, as a system's does, because the typing timers take a start
    // at tick 0 for "not started" and would lose the first key's time.
    source.clock().setNow(platform::SystemClock().now());
    source.clock().setTickCount(1000);
    const bool loaded =
        options.scriptPath.isEmpty() ? source.load(options.script) : source.loadFile(options.scriptPath);
    if (!loaded) {
        fail(error, source.errorString());
        return false;
    }

    const QString root = QDir(options.root.isEmpty() ? program_settings::InstallationFolder() : options.root).absolutePath();
    if (!QFileInfo(root).isDir()) {
        fail(error, QStringLiteral("No installation folder %1").arg(root));
        return false;
    }
    // The replay's own workspace, in force for what it calls that still
    // reaches the program-wide objects.
    workspace::Workspace ws;
    ws.services = services;
    workspace::InstalledWorkspace installedWorkspace(ws);

    // The installation's language texts, when it has them, for the messages
    // of the user files.
    ws.texts.setFolder(program_settings::WithTrailingSeparator(root));
    ws.texts.setProgram(settings::TLocalize::Program::Monitor);
    if (!QDir(root).entryList({QStringLiteral("language.*")}, QDir::Files).isEmpty())
        ws.texts.LoadAuto(QStringLiteral("language"), settings::TLocalize::Full);

    // A replay has no display to ask for the active layout.
    const MonitorInstallation installation = openInstallation(ws, root, QStringLiteral("00000409"));
    if (installation.failed()) {
        fail(error, installation.program->startupFailure()->text);
        return false;
    }
    ws.program = installation.program.get();
    const typing_data::UserContext users = ws.userContext(installation.folders);
    const QString policy = policyFile(*installation.program);
    if (QFileInfo::exists(policy))
        settings::OpenPolicySettings(ws.settings, policy);

    // From here on the whole replay lives on the script's time.
    ws.services.clock = &source.clock();

    const QString name = options.user.isEmpty() ? qEnvironmentVariable("USER", QStringLiteral("User")) : options.user;
    AnalysisSession session(ws);
    MonitorAnalysis& analysis = session.analysis();
    analyzer::TypingAnalyzer& analyzer = ws.analyzer;
    KeyTranslator translator(layouts);
    std::unique_ptr<typing_data::TUser> user;
    QString userError;

    // The working period starts with the replay, as it starts with the program.
    ReplaySummary s;
    NotificationCheck notifications(ws.texts, *ws.services.clock, *ws.services.random,
                                    {
                                        [&s](const Balloon& balloon) { s.breakNotices.append(balloon.textId); },
                                        [&s](const QString&) { ++s.recommendations; },
                                    });
    MonitorAnalysisHooks hooks;
    hooks.notificationCheck = [&](int reason) {
        if (user)
            notifications.NotifyCheck(reason, *user, analysis.counters().monitoredHits, analyzer);
    };
    analysis.setHooks(std::move(hooks));

    // The user logs on when the first event comes, so that the script's
    // opening "time" line is the day of the log-on.
    auto logOn = [&]() -> bool {
        if (user)
            return true;
        if (!userError.isEmpty())
            return false;
        user = typing_data::TUser::CreateUser(users, name, -1, 0, false, &userError);
        if (!user) {
            if (userError.isEmpty())
                userError = QStringLiteral("unknown reason");
            return false;
        }
        session.logOn(*user);
        return true;
    };

    QObject::connect(&source, &platform::capture::KeySource::keyEvent,
                     [&](const platform::capture::KeyEvent& event) {
                         if (!logOn())
                             return;
                         runIdleTimer(analysis, source.clock());
                         if (const std::optional<ClassifiedKey> key = translator.translate(event))
                             analysis.handle(*key);
                     });
    QObject::connect(&source, &platform::capture::KeySource::mouseClicked,
                     [&](const platform::capture::MouseClick& click) {
                         if (!logOn())
                             return;
                         runIdleTimer(analysis, source.clock());
                         if (countsAsClick(click))
                             analysis.MouseClicked();
                     });
    source.replayAll();
    if (!logOn()) {
        fail(error, QStringLiteral("The user %1 cannot be opened: %2").arg(name, userError));
        return false;
    }
    // Silence at the end of the script is no typing either: the live timer
    // would have ended the burst 6 s after the last key, before the log-off.
    runIdleTimer(analysis, source.clock());

    // Log-off: the day's figures are read first, as the widget last showed them.
    s.user = name;
    s.typedWords = analyzer.EfficiencyInfo.TypedWords;
    s.typedCharacters = analyzer.EfficiencyInfo.TotalHits;
    s.typingSeconds = analyzer.TypingTimer.Seconds();
    s.speed = analyzer::perMinute(s.typedCharacters, s.typingSeconds);
    QString saveError;
    const bool saved = session.logOff(*user, &saveError);
    s.counters = session.counters();
    s.difficultKeys = ws.difficultKeys.active().GetDifficultKeys(5);
    s.slowestPairs = slowestPairs(session.bigrams().dictionary(), 5);
    s.pairCount = session.bigrams().Count();
    user.reset();
    if (summary)
        *summary = s;
    if (!saved) {
        fail(error, QStringLiteral("Not everything could be stored: ") + saveError);
        return false;
    }
    return true;
}

QString formatReplaySummary(const ReplaySummary& s)
{
    QString out;
    QTextStream t(&out);
    t << "User: " << s.user << '\n';
    t << "Total Key Hits: " << s.counters.totalHits << '\n';
    t << "Analyzed Hits: " << s.counters.monitoredHits << '\n';
    t << "Arrow keys: " << s.counters.ArrowHits << '\n';
    t << "Backspaces: " << s.counters.BackSpaces << '\n';
    t << "Mouse Clicks: " << s.counters.MouseClicks << '\n';
    t << "Typed words today: " << s.typedWords << '\n';
    t << "Typed characters today: " << s.typedCharacters << '\n';
    t << "Typing time today: " << s.typingSeconds << " s\n";
    t << "Speed today: " << s.speed << " characters per minute\n";
    t << "Most difficult keys:";
    for (const QChar c : s.difficultKeys)
        t << ' ' << c;
    t << '\n';
    t << "Slowest letter pairs:";
    for (const PairTiming& p : s.slowestPairs)
        t << ' ' << QString::fromLatin1(p.pair) << " (" << p.averageMs << " ms)";
    t << '\n';
    t << "Letter pairs known: " << s.pairCount << '\n';
    t << "Break notices: " << s.breakNotices.size();
    if (!s.breakNotices.isEmpty()) {
        QStringList ids;
        for (int id : s.breakNotices)
            ids << QString::number(id);
        t << " (" << ids.join(QStringLiteral(", ")) << ')';
    }
    t << '\n';
    t << "Training recommendations: " << s.recommendations << '\n';
    return out;
}

int replayCommand(const QStringList& arguments, const platform::Services& services, QTextStream& out,
                  QTextStream& err)
{
    ReplayOptions options;
    QStringList args = arguments;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if ((a == QLatin1String("--root") || a == QLatin1String("--user")) && i + 1 < args.size()) {
            (a == QLatin1String("--root") ? options.root : options.user) = args.at(i + 1);
            ++i;
        } else if (options.scriptPath.isEmpty() && !a.startsWith(QLatin1String("--"))) {
            options.scriptPath = a;
        } else {
            err << "tallyhawk: usage: tallyhawk --replay SCRIPT [--root DIR] [--user NAME]" << Qt::endl;
            return 2;
        }
    }
    if (options.scriptPath.isEmpty()) {
        err << "tallyhawk: usage: tallyhawk --replay SCRIPT [--root DIR] [--user NAME]" << Qt::endl;
        return 2;
    }
    ReplaySummary summary;
    QString error;
    const bool ok = runReplay(options, services, &summary, &error);
    if (!summary.user.isEmpty())
        out << formatReplaySummary(summary) << Qt::flush;
    if (!ok) {
        err << "tallyhawk: " << error << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace monitor
