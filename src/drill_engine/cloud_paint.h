#pragma once
// Paints the scenes of the cloud games: the sky, the clouds with their
// pictures by kind and state, the focus frame, the words (typed part and
// rest in their colours, each with a black outline, a Devanagari cluster
// never split), and in the race the points and the power-ups.
#include "drill_run/cloud_race_rules.h"
#include "drill_run/cloud_rules.h"

#include <QColor>
#include <QHash>
#include <QFont>
#include <QImage>

class QPainter;

namespace drill_engine {

class TBubbleStg;

// The four cloud pictures in use: the shaded ones, or the flat ones of a
// remote session.
struct CloudPictures {
    const QImage* white = nullptr;
    const QImage* gray = nullptr;
    const QImage* dark = nullptr;
    const QImage* bonus = nullptr;
};
CloudPictures cloudPictures(const TBubbleStg& stg, bool lowColor);

// A game word's font: a serif face, Noto Sans Devanagari for a Devanagari word.
QFont cloudWordFont(const QString& word, int pointSize, bool bold);
// The sizes the rules need for words in that font and clouds of `pictures`.
drill_run::CloudMeasure cloudMeasure(const CloudPictures& pictures, int pointSize, bool bold);

// The words as drawn, outline and all: a word changes only when a key is
// typed, and drawing its outline costs eighteen texts a frame. Each game
// keeps one.
class CloudWordCache {
public:
    // `word` with the part before the cluster-aware split point of
    // `typingIndex` in `typed`, the rest in `untyped`, each with a black
    // outline; one pixel of outline around the text.
    const QImage& image(const QString& word, int typingIndex, const QFont& font, const QColor& typed,
                        const QColor& untyped);

private:
    QHash<QString, QImage> images_;
};

// `word` centred on [left, left + width) with its top at `top`.
void DrawCloudWord(QPainter& painter, CloudWordCache& cache, const QString& word, int typingIndex, const QFont& font,
                   int left, int width, int top, const QColor& typed, const QColor& untyped);

// The sky colour of the cloud games.
QColor cloudSky(bool dark);
// The colour of a Clouds word's typed part: lighter in the night sky.
QColor cloudTypedColor(bool dark);

// The Clouds scene into `back` (its size stays).
void PaintCloudScene(QImage& back, const QColor& sky, const QColor& typed, const drill_run::CloudGame& game,
                     const CloudPictures& pictures, CloudWordCache& words);
// The cloud race's scene into `back`.
void PaintRaceScene(QImage& back, const QColor& sky, const drill_run::CloudRace& race, const CloudPictures& pictures,
                    CloudWordCache& words);

} // namespace drill_engine
