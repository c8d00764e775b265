#pragma once
// Paints the scene of a bubble game: the background, the bobs, then the
// bubbles with their clusters.
#include "drill_run/bubble_rules.h"

#include <QColor>
#include <QImage>

class QPainter;

namespace drill_engine {

class TBubbleStg;

// One bubble (or bob) with its cluster.
void DrawBubble(QPainter& painter, const drill_run::Tbubble& bubble, const TBubbleStg& pictures);
// The whole scene into `back` (its size stays).
void PaintBubbleScene(QImage& back, const QColor& background, const QList<drill_run::Tbubble>& bobs,
                      const QList<drill_run::Tbubble>& bubbles, const TBubbleStg& pictures);

} // namespace drill_engine
