/*
 * Builds a game's word list from a source spec or from a list the runner hands in, then deals the
 * words one by one in passes. Both load and SetNewWordlist leave the index at the list's end, so
 * the first NextWord shuffles and starts at the first word; each later pass is reshuffled the same
 * way with the injected random source. The last word dealt is kept as the current word.
 */
#include "drill_run/game_words.h"

#include "fileio/line_fields.h"
#include "fileio/stream_file.h"
#include "platform/random.h"
#include "toolbox/move_shuffle.h"
#include "typing_data/keydata_ext.h"

#include <QDir>

namespace drill_run {

namespace {

bool startsWith(const QString& text, const char* prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// The numbers after "name:" in `part`: comma-separated, each trimmed; what
// is not a number counts as 0.
QList<int> numbersAfter(const QString& part, const char* name)
{
    // Only called for a part that contains the name; for example "fingers:4, 5" gives 4 and 5.
    const qsizetype at = part.indexOf(QLatin1String(name), 0, Qt::CaseInsensitive);
    QList<int> numbers;
    for (const QString& n : part.mid(at + qsizetype(qstrlen(name))).split(u','))
        numbers << n.trimmed().toInt();
    return numbers;
}

QString patternOf(const QString& spec, typing_data::TKeyDataExt* layout)
{
    QList<int> fingers;
    int row = -1;
    // Parts are split on "|"; a later part of the same kind overrides an earlier one, and a row
    // that is not a number leaves -1, meaning no row.
    for (const QString& part : spec.split(u'|')) {
        if (part.contains(QLatin1String("fingers:"), Qt::CaseInsensitive)) {
            fingers = numbersAfter(part, "fingers:");
        } else if (part.contains(QLatin1String("row:"), Qt::CaseInsensitive)) {
            bool ok = false;
            const QString value = part.mid(part.indexOf(QLatin1String("row:"), 0, Qt::CaseInsensitive) + 4).trimmed();
            row = value.toInt(&ok);
            if (!ok)
                row = -1;
        }
    }
    constexpr int kLength = 200;
    if (!layout)
        return {};
    // Finger and row together win over either alone; for example "fingers:4,5|row:3" asks the
    // layout for a 200-character pattern of fingers 4 and 5 on row 3.
    if (!fingers.isEmpty() && row >= 0)
        return layout->GenerateFingerRowPattern(fingers, row, kLength);
    if (row >= 0)
        return layout->GenerateRowPattern(row, kLength);
    if (!fingers.isEmpty())
        return layout->GenerateFingerPattern(fingers, kLength);
    return {};
}

} // namespace

void GameWords::load(const QString& source, QString& text, const QString& courseFolder,
                     typing_data::TKeyDataExt* layout)
{
    // These sources leave the list, its flag and the text untouched.
    if (source.isEmpty() || source == QLatin1String("0") || startsWith(source, "-stud-") || startsWith(source, "-none-"))
        return;
    hasList_ = true;
    words_.clear();
    if (startsWith(source, "PHYSGEN:")) {
        text = patternOf(source.mid(8), layout);
        words_ = fileio::SplitText(text, QStringLiteral(" "));
    } else if (startsWith(source, "WORDBUILDER:")) {
        // The drill text itself is split into words by line break and stays unchanged.
        words_ = fileio::SplitText(text, QStringLiteral("\r\n"));
    } else {
        // A name without a folder is the course's.
        const QString path = source.contains(u'\\') ? source : QDir(courseFolder).filePath(source);
        QStringList lines;
        fileio::TStreamFile file;
        file.StringsLoadFromFile(lines, path);
        // Blank lines are skipped and each word is trimmed.
        for (const QString& line : std::as_const(lines))
            if (!line.trimmed().isEmpty())
                words_ << line.trimmed();
    }
    index_ = int(words_.size());
}

void GameWords::SetNewWordlist(const QStringList& words)
{
    hasList_ = true;
    words_ = words;
    index_ = int(words_.size());
}

void GameWords::shuffle()
{
    // Each word in turn moves to a random place among all but the last;
    // the order that results is what the stored games were played with.
    toolbox::moveShuffle(words_, [this](int range) { return random_.random(range); });
}

QString GameWords::NextWord(bool lower)
{
    if (!hasList_)
        return current_ = QStringLiteral("--");
    if (words_.isEmpty())
        return current_ = QStringLiteral("n/a");
    ++index_;
    // Example: with three words a fresh list has index 3, so the first call makes it 4, shuffles
    // and deals word 0; the next two calls deal words 1 and 2, and the fourth shuffles again.
    if (index_ < 0 || index_ >= words_.size()) {
        shuffle();
        index_ = 0;
    }
    current_ = lower ? words_[index_].toLower() : words_[index_];
    return current_;
}

} // namespace drill_run
