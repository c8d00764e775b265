/*
 * Reads the model text one token per call. Separators are skipped, then either a lone carriage
 * return or a run of word characters is taken, and position moves past it for the next call.
 */
#include "drill_engine/model_tokenizer.h"

namespace drill_engine {

bool isModelSeparator(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\t' || u == u' ' || u == u'\n' || u == 0x00FF || u == 0;
}

bool NextToken(const QString& text, int& position, ModelToken& token)
{
    const int size = int(text.size());
    // A position of 0 or below is read as 1.
    int i = qMax(position, 1) - 1;
    while (i < size && isModelSeparator(text.at(i)))
        ++i;
    if (i >= size) {
        position = size + 1;
        return false;
    }
    token.start = i + 1;
    if (text.at(i) == u'\r') {
        token.text = QStringLiteral("\r");
        token.lineBreak = true;
        // Only the return is consumed.
        position = i + 2;
        return true;
    }
    const int begin = i;
    while (i < size && !isModelSeparator(text.at(i)) && text.at(i) != u'\r')
        ++i;
    token.text = text.mid(begin, i - begin);
    token.lineBreak = false;
    position = i + 1;
    return true;
}

} // namespace drill_engine
