#pragma once
// The drill text the editing area holds, turned back into the lines of its
// text file, and the file written. The rules undo what the editing area does
// to a text: it shows attribution lines as "(C) ", lets the author wrap
// flowing text, and leaves stray spaces and empty lines at the end.
#include "fileio/text_encoding.h"

#include <QString>
#include <QStringList>

namespace editor_session {

// The lines to store for the editing area's text:
// - trailing empty lines are dropped;
// - every line is rebuilt from its words (split at spaces) as word + " " each;
// - for kinds other than "KEY2" a line ending in "- " or followed by a line
//   beginning with "-" loses its trailing space (the hyphen joins the next
//   line); for "KEY2" a line ending in "$loop$ " does;
// - with word wrap off every line is trimmed at its end; with it on the
//   single trailing space stays, so that the lines flow together again;
// - "(C) " at a line start becomes the attribution marker;
// - an empty text becomes the single line "(empty file)".
QStringList drillTextLinesToStore(const QString& areaText, const QString& kind, bool wordWrap);

// The stored text as the editing area shows it: attribution lines as "(C) ".
QString drillTextForArea(const QString& storedText);

// Whether the file is an HTML page, which is stored exactly as typed.
bool isHtmlPageName(const QString& fileName);

// The encoding a drill text is written in: a file with a byte-order mark
// keeps its encoding; a file that holds UTF-8 beyond ASCII stays UTF-8;
// otherwise the system code page, unless it cannot hold the text, and then
// UTF-8 (which every reader of drill texts recognises) instead of "?".
fileio::TextEncoding drillTextEncoding(const QByteArray& oldBytes, bool fileExists, const QString& text);

// Writes `lines` (each ended by CR LF; `verbatim` text as it is) to `path`
// through a temporary file, so that a failed write leaves the old file. The
// file's bytes are not touched when they would not change. A file status:
// 1 written or unchanged, negative on failure.
int writeDrillTextFile(const QString& path, const QStringList& lines);
int writeDrillTextVerbatim(const QString& path, const QString& text);

} // namespace editor_session
