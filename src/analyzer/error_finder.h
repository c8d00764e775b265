#pragma once
// TErrorFinder: aligns a typed word with its model word and scores the
// difference as an error percentage. Characters match ignoring case; a case
// slip costs half an error. Where a character was left out or typed in
// excess, the alignment inserts the gap mark ¤ so that the remaining
// characters line up again.
#include <QString>
#include <functional>

namespace analyzer {

// Receives one keystroke verdict for the difficult-key statistics.
using KeyReport = std::function<void(char32_t ch, bool hasError)>;

class TErrorFinder {
public:
    static constexpr QChar GapMark = QChar(0x00A4);   // ¤

    // Error percentage 0..100 of ACompare typed for AOriginal. Afterwards
    // OrigStr and CompStr hold the two aligned words.
    int Analyze(const QString& AOriginal, const QString& ACompare);
    // The same percentage; when it is not above ReportLimit every aligned
    // position is also reported through the key report.
    int Report(const QString& AOriginal, const QString& ACompare);

    void setKeyReport(KeyReport report) { report_ = std::move(report); }

    QString OrigStr;
    QString CompStr;
    // Above this percentage the typed word counts as a different word.
    int ReportLimit = 40;

private:
    bool matches(int a, int b) const;
    void reportPositions();
    KeyReport report_;
};

} // namespace analyzer
