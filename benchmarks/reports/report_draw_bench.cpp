// Drawing a three-page typing-test report as the preview gets it:
//   ThreePageResults  each iteration draws the detailed results of a test
//                     with 600 typed words (every tenth one wrong, a line
//                     break after every twelfth) onto pages in memory, then
//                     paints every page once onto a 768 x 1014 image, as the
//                     preview window paints what it shows. CPU time.
// The target is under 300 ms for the three pages.
#include "reports/page_pictures.h"
#include "reports/picture_surface.h"
#include "reports/reports.h"
#include "settings/localize.h"
#include "typing_data/typed_text.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <string>

namespace {

void ThreePageResults(benchmark::State& state)
{
    QTemporaryDir dir;
    typing_data::TTypedText text;
    const QStringList words = QStringLiteral("The quick brown fox jumps over the lazy dog, and don't stop typing "
                                             "until the bell rings; keep your eyes on the text.")
                                  .split(QLatin1Char(' '));
    for (int i = 0; i < 600; ++i) {
        const QString& w = words[i % words.size()];
        text.AddWord(w, i % 10 == 3 ? w.left(w.size() - 1) : w);
        if (i % 12 == 11)
            text.AddLineBreak();
    }
    reports::ReportSubject subject;
    subject.displayName = QStringLiteral("Bench");
    subject.speedUnit = QStringLiteral("WPM");
    subject.typedTextFile = dir.filePath(QStringLiteral("Bench.TT1"));
    if (text.Save(subject.typedTextFile) != 1) {
        state.SkipWithError("cannot write the typed text");
        return;
    }
    typing_data::TResultItem result(1);
    result.DataFormat = QStringLiteral("TEST");
    result.TypingTime = 300;
    result.GrossSpeed = 200;
    result.GrossHits = 1000;
    result.Errors = 2;
    result.ErrorFactor = 5;

    reports::PagePictures pages;
    // No language file: the labels are empty, the figures and the typed text are drawn all the same.
    const settings::TLocalize texts;
    reports::TReports generator(texts, [&pages] { return std::make_unique<reports::PictureSurface>(pages); });
    QImage shown(reports::PagePictures::kVirtualPage, QImage::Format_RGB32);
    for (auto _ : state) {
        if (!generator.Draw(reports::ReportKind::Results, subject, result, true, true)) {
            state.SkipWithError("the report was not drawn");
            return;
        }
        for (const QPicture& page : pages.Pages()) {
            shown.fill(Qt::white);
            QPainter painter(&shown);
            painter.drawPicture(0, 0, page);
        }
        benchmark::DoNotOptimize(shown.constBits());
    }
    if (generator.Pages != 3)
        state.SkipWithError(("the report has " + std::to_string(generator.Pages) + " pages, not three").c_str());
    state.counters["pages"] = generator.Pages;
}
BENCHMARK(ThreePageResults)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
