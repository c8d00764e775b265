#pragma once
// A result page on its own, for looking at it from a shell: a made-up
// result (figures from --result NAME=VALUE), shown through the drill
// runner's hooks like after a drill.
#include <QList>
#include <QPair>
#include <QString>

namespace drill_run {
struct ResultPageRequest;
}
namespace typing_data {
class TDifficultKeys;
class TResultItem;
}

namespace coursewright {

struct SampleResult {
    QString kind;                               // exercise, goals, test, exam, topten
    QList<QPair<QString, QString>> values;      // --result NAME=VALUE
};

// The kinds --result-page takes.
bool isSampleResultKind(const QString& kind);
// Fills the result and the request; false with a message for an unknown
// name or a value that is no number.
bool makeSampleResult(const SampleResult& sample, typing_data::TResultItem& result,
                      drill_run::ResultPageRequest& request, QString* error);
// Difficult keys for the chart: c, d, e, f, a and b, most difficult first.
void seedSampleDifficultKeys(typing_data::TDifficultKeys& keys);

} // namespace coursewright
