#pragma once
// The editor's build of a course's review database: for every key the
// course teaches, a handful of words from the course's own drill texts,
// written as "<wizard>.wzd" (words) and "<wizard>.hdr" (which words belong
// to which key and key level).
#include "course_model/learner_values.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace course_model {

class TEventLoader;

// The words a drill offers to the database. The default takes the material
// of active text and word-game drills and splits it at blanks and the
// verification's separators.
using CandidateWords = std::function<QStringList(const TEventLoader& drill, const QString& courseFolder)>;
QStringList defaultCandidateWords(const TEventLoader& drill, const QString& courseFolder);

// The candidate words ranked for `key` (see the .cpp for the score).
QStringList RankWords(const QStringList& words, int threshold, QChar key);

struct ReviewBuildObserver {
    std::function<void(const QString&)> log;     // one line of the build log
    std::function<void(int)> advance;            // the gauge moves on by this much
    std::function<void(const QString&)> state;   // the state label
};

struct ReviewBuildResult {
    bool ok = false;
    QString message;            // why it failed, or what it did
    QString wizardName;         // the name the files carry
    bool wizardAssigned = false; // the course got a new wizard name (and was written back)
    int words = 0;
    int headers = 0;
};

// Builds the database of the course file `courseFile`, read afresh for
// `learner`, whose key levels of the course decide the studied keys; the
// learner is left as it was. The old pair is kept unless both new files were
// written completely; the word file is replaced first.
ReviewBuildResult GenerateWizardDatabase(const QString& courseFile, const LearnerView& learner,
                                         const CandidateWords& candidates = {},
                                         const ReviewBuildObserver& observer = {});

} // namespace course_model
