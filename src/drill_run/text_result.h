#pragma once
// The result a text drill leaves, from the analyzer's figures: data format
// "TEXT", and the speeds, accuracy, efficiency, rhythm, difficulty, tip, hits
// and errors once enough was typed to judge them.
namespace analyzer {
class TypingAnalyzer;
}
namespace typing_data {
class TResultItem;
}

namespace drill_run {

// Fewer typed words than this, or this many typing seconds or less, and the
// drill does not count as started: too little to judge.
constexpr int kFewestTextWords = 5;
constexpr int kShortestTextSeconds = 10;

// wordLength: the error factor a result without one takes.
void fillTextResult(typing_data::TResultItem& result, analyzer::TypingAnalyzer& an, int wordLength);

} // namespace drill_run
