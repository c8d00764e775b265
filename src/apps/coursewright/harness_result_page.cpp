/*
 * Builds a made-up typing result and the request for its result page from a kind and a list of
 * NAME=VALUE overrides. It also fills a difficult-keys table with fixed sample figures. The kind
 * picks the data format and the page, and every result starts from the same fixed figures. The
 * overrides are applied in order, so a name given twice keeps its last value. An unknown name, or
 * a value that is no number for a numeric field, stops at that entry with a message.
 */
#include "harness_result_page.h"

#include "drill_run/event_runner.h"
#include "typing_data/difficult_keys.h"
#include "typing_data/result_item.h"

#include <QStringList>

namespace coursewright {

namespace {

const QStringList kKinds{QStringLiteral("exercise"), QStringLiteral("goals"), QStringLiteral("test"),
                         QStringLiteral("exam"), QStringLiteral("topten")};

bool number(const QString& text, int* out)
{
    // toInt's result is written even when parsing fails, when it is 0; only the returned flag
    // tells whether the text was a number.
    bool ok = false;
    *out = text.toInt(&ok);
    return ok;
}

// Only the exact words yes and 1 give true; Yes, true or 0 all give false.
bool yes(const QString& text) { return text == QLatin1String("yes") || text == QLatin1String("1"); }

} // namespace

bool isSampleResultKind(const QString& kind) { return kKinds.contains(kind); }

bool makeSampleResult(const SampleResult& sample, typing_data::TResultItem& result,
                      drill_run::ResultPageRequest& request, QString* error)
{
    // Any kind other than test, exam or topten, exercise and goals included, gets TEXT.
    result.DataFormat = sample.kind == QLatin1String("test")     ? QStringLiteral("TEST")
                        : sample.kind == QLatin1String("exam")   ? QStringLiteral("EXAM")
                        : sample.kind == QLatin1String("topten") ? QStringLiteral("GAME")
                                                                 : QStringLiteral("TEXT");
    result.Course = QStringLiteral("sample");
    result.Started = result.Completed = result.Passed = true;
    result.TypingTime = result.FullTime = 120;
    result.GrossSpeed = 310;
    result.NetSpeed = 290;
    result.Accuracy = 96;
    result.Score = 930;
    request.page = sample.kind == QLatin1String("topten") ? drill_run::ResultPage::TopTen
                                                          : drill_run::ResultPage::ExerciseResult;
    request.result = &result;
    request.playerName = QStringLiteral("Ann");
    request.gameName = QStringLiteral("Wordtris");
    // Only goals fills the goal figures; for other kinds request.goals is left as the caller
    // passed it.
    if (sample.kind == QLatin1String("goals")) {
        drill_run::ResultPageGoals& g = request.goals;
        g.show = g.GoalSystem = true;
        g.GoalAccu = 92;
        g.GoalAccuMax = 95;
        g.GoalSpeedMin = 100;
        g.GoalSpeedMed = 200;
        g.GoalSpeedMed2 = 240;
        g.GoalSpeedMax = 300;
    }
    for (const auto& [name, value] : sample.values) {
        int n = 0;
        const bool isNumber = number(value, &n);
        // Five names map to int fields; score has no entry here because it is stored through an
        // unsigned conversion.
        int* field = name == QLatin1String("gross")      ? &result.GrossSpeed
                     : name == QLatin1String("net")      ? &result.NetSpeed
                     : name == QLatin1String("accuracy") ? &result.Accuracy
                     : name == QLatin1String("typing")   ? &result.TypingTime
                     : name == QLatin1String("full")     ? &result.FullTime
                                                         : nullptr;
        if (field || name == QLatin1String("score")) {
            if (!isNumber) {
                *error = QStringLiteral("--result %1 takes a number").arg(name);
                return false;
            }
            // A negative score is clamped to 0 before the unsigned cast, so score=-5 stores 0.
            if (field)
                *field = n;
            else
                result.Score = unsigned(qMax(0, n));
        } else if (name == QLatin1String("completed")) {
            result.Completed = yes(value);
        } else if (name == QLatin1String("passed")) {
            result.Passed = yes(value);
        } else if (name == QLatin1String("started")) {
            result.Started = yes(value);
        } else if (name == QLatin1String("tip")) {
            result.Tip = value;
        } else if (name == QLatin1String("player")) {
            request.playerName = value;
        } else {
            *error = QStringLiteral("--result takes gross, net, accuracy, typing, full, score, completed, passed, "
                                    "started, tip or player, not %1")
                         .arg(name);
            return false;
        }
    }
    return true;
}

void seedSampleDifficultKeys(typing_data::TDifficultKeys& keys)
{
    const QList<QPair<char, int>> errors{{'c', 24}, {'d', 23}, {'e', 22}, {'f', 21}, {'a', 20}, {'b', 19},
                                         {'k', 12}, {'s', 5}};
    for (const auto& [ch, e] : errors) {
        // Each character is offset by 32, so 'c' (99) lands at index 67.
        const int i = ch - 32;
        // With 100 hits each, the error counts read as percentages: c at 24 is the most difficult
        // and s at 5 the least.
        keys.TotalHits[i] = keys.SampleHits[i] = 100;
        keys.ErrorHits[i] = e;
        keys.LastSampleHits[i] = 5;
    }
}

} // namespace coursewright
