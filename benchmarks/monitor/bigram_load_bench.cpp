// Reading a user's bigram file of the largest size the monitor reads (1 MiB)
// in shapes that make a careless reader slow: 61,000 objects without blanks
// and without the number members, one huge string, deep nesting, a long
// number. Prints the processor time of the best of five reads (wall time
// depends on what else the machine runs) and the bytes the reader looked at
// per byte of file.
//
//   cmake --build BUILD --target bigram_load_bench && BUILD/benchmarks/bigram_load_bench
#include "monitor/bigram_analyzer.h"
#include "monitor/bigram_json.h"

#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr qsizetype kSize = monitor::TBigramAnalyzer::kMaxFileBytes;

QByteArray spaceless()
{
    QByteArray b = R"({"bigrams":[)";
    for (int i = 0; b.size() < kSize - 20; ++i)
        b += QByteArray(R"({"bigram":")") + char('a' + i % 26) + char('a' + i / 26 % 26) + R"("},)";
    return b + R"({"bigram":"zz"}]})";
}

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

QByteArray padded(const QByteArray& head, char fill, const QByteArray& tail)
{
    return head + QByteArray(kSize - head.size() - tail.size(), fill) + tail;
}

} // namespace

int main()
{
    struct Shape {
        const char* name;
        QByteArray bytes;
    };
    const Shape shapes[] = {
        {"objects without blanks", spaceless()},
        {"one long string", padded(R"({"bigrams": [{"bigram": "ab", "x": ")", 'q', R"("}]})")},
        {"deep nesting", padded(R"({"bigrams": [{"bigram": "ab", "x": )", '[', R"(}]})")},
        {"long number", padded(R"({"bigrams": [{"bigram": "ab", "count": 1)", '7', R"(}]})")},
    };
    for (const Shape& s : shapes) {
        double best = 1e9;
        qint64 examined = 0;
        for (int round = 0; round < 5; ++round) {
            monitor::TBigramDictionary d;
            const double start = cpuMs();
            monitor::readBigramJson(s.bytes, d, 0, &examined);
            best = std::min(best, cpuMs() - start);
        }
        std::printf("%-24s %8lld bytes  %7.2f ms CPU  %.2f looks per byte\n", s.name, static_cast<long long>(s.bytes.size()),
                    best, double(examined) / double(s.bytes.size()));
    }
    return 0;
}
