#pragma once
// The top-ten lists a harness run shows and fills: copies of the learner's in
// a private folder, so that a made-up score never reaches the lists the
// learner keeps.
#include <QString>
#include <QTemporaryDir>

namespace coursewright {

class ScratchTopTen {
public:
    // Copies the lists of `learnerFolder` (the learner's data folder; may be empty).
    explicit ScratchTopTen(const QString& learnerFolder);
    // The private folder, ending in "/"; empty when it could not be made.
    QString folder() const;

private:
    QTemporaryDir dir_;
};

} // namespace coursewright
