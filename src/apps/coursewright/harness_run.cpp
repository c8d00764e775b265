#include "harness_run.h"

#include "harness_output.h"

#include "drill_run/event_runner.h"
#include "typing_data/result_item.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace coursewright {

// saved_ copies the state in the initializer list, before the body resets it; the destructor
// writes that copy back.
PrintedSounds::PrintedSounds(toolbox::SoundState& state) : state_(state), saved_(state)
{
    state_ = toolbox::SoundState();
    state_.SoundsOn = true;
    state_.sink = this;
    for (int n = 1; n <= int(state_.files.size()); ++n) {
        // Files are named by position from 1, so the third entry becomes sound3.wav.
        const QString file = folder_.filePath(QStringLiteral("sound%1.wav").arg(n));
        QFile(file).open(QIODevice::WriteOnly);
        state_.files[size_t(n - 1)] = file;
    }
}

PrintedSounds::~PrintedSounds() { state_ = saved_; }

bool PrintedSounds::play(const QString& fileName)
{
    const QString base = QFileInfo(fileName).completeBaseName();
    // Drops the five letters of "sound", so sound3.wav prints sound=3.
    printLine(QStringLiteral("sound=%1").arg(base.mid(5)));
    return true;
}

RealTickBlocker::RealTickBlocker()
{
    qApp->installEventFilter(this);
}

RealTickBlocker::~RealTickBlocker()
{
    // The removal is skipped when no application object exists any more.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool RealTickBlocker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Timer)
        return false;
    auto* timer = qobject_cast<QTimer*>(watched);
    // Returning true drops the event. Only ticks of parentless QTimers with exactly a 100 ms
    // interval are held back; every other event passes.
    return timer && timer->interval() == 100 && !timer->parent();
}

QString resultPageName(const drill_run::ResultPageRequest& request)
{
    switch (request.page) {
    case drill_run::ResultPage::ReviewWizard: return QStringLiteral("review wizard");
    case drill_run::ResultPage::TopTen: return QStringLiteral("top ten");
    case drill_run::ResultPage::ExerciseResult: return QStringLiteral("exercise result");
    case drill_run::ResultPage::None: break;
    }
    return QStringLiteral("none");
}

QString resultLine(const typing_data::TResultItem& r)
{
    auto flag = [](bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); };
    // Carriage returns in the tip are written as \r so the result stays on one printed line, and
    // score is appended only for GAME results.
    return QStringLiteral("result: id=%1 format=%2 idformat=%3 course=%4 lesson=%5 exercise=%6 event=%7 "
                          "duration=%8 typing=%9 full=%10 cumulative=%11 gross=%12 net=%13 accuracy=%14 "
                          "hits=%15 errors=%16 factor=%17 completed=%18 checked=%19 passed=%20 test=\"%21\"")
        .arg(r.UniqueID)
        .arg(r.DataFormat, r.IDFormat, r.Course)
        .arg(r.Lesson)
        .arg(r.Exercise)
        .arg(r.Event)
        .arg(r.Duration)
        .arg(r.TypingTime)
        .arg(r.FullTime)
        .arg(r.CumulativeTypingTime)
        .arg(r.GrossSpeed)
        .arg(r.NetSpeed)
        .arg(r.Accuracy)
        .arg(r.GrossHits)
        .arg(r.Errors)
        .arg(r.ErrorFactor)
        .arg(flag(r.Completed), flag(r.Checked), flag(r.Passed), r.TestName)
        + QStringLiteral(" subtype=%1 rhythm=%2 tip=\"%3\"")
              .arg(r.SubType)
              .arg(r.Rhythm)
              .arg(QString(r.Tip).replace(u'\r', QLatin1String("\\r")))
        + (r.DataFormat == QLatin1String("GAME") ? QStringLiteral(" score=%1").arg(r.Score) : QString());
}

} // namespace coursewright
