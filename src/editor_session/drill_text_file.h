#pragma once
// The drill's text file as the editor shows it: the sufficiency gauge, and
// reading and creating the file in the course folder. (Attribution lines and
// the way back to the file's lines are drill_text_writer.h.)
#include <QString>

namespace editor_session {

// trunc(((characters div 5) / 30) / minutes × 100): how much of the drill a
// 30 WPM typist fills. Every line break counts 2, as the stored CR LF does.
// 0 for a drill without duration.
int sufficiencyPercent(const QString& text, int minutes);

// The whole file, decoded; false when it cannot be read.
bool readDrillTextFile(const QString& path, QString& text);
// A new text file holding the single line "Type here" (CR LF); false when it
// cannot be written.
bool createDrillTextFile(const QString& path);

} // namespace editor_session
