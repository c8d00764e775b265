#pragma once
// Which characters end a word for the analyzer.
#include <QChar>

namespace analyzer {

// Tab, line feed, carriage return, space, @ and ! " ( ) * , - . / : ; ? \ _
bool IsWordEndChar(QChar c);

} // namespace analyzer
