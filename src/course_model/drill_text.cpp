/*
 * Turns a drill's text source into its material by dispatching on the source's prefix. File names
 * are read from the course folder and adjusted to the keyboard layout, and pattern, home-row and
 * touching specs are generated from the layout. Builder sources query the review database through
 * TRevisionBuilder, and any other source is percent-decoded. The source handlers return a
 * DrillText whose present flag tells "no text" apart from an empty text, so a home row taken from
 * a missing layout is still present but empty.
 */
#include "course_model/drill_text.h"

#include "course_model/course_files.h"
#include "course_model/revision_builder.h"
#include "fileio/stream_file.h"
#include "settings/error_log.h"
#include "toolbox/percent_coding.h"
#include "typing_data/keydata_ext.h"

namespace course_model {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool hasPrefix(const QString& source, const char* prefix)
{
    return source.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

DrillText none() { return {}; }
DrillText some(const QString& text) { return {true, text}; }

DrillText fileText(const QString& name, const DrillTextContext& context)
{
    const QString path = courseFilePath(context.courseFolder, name);
    QString material;
    fileio::TStreamFile file;
    const bool read = !path.isEmpty() && file.Open(path, fileio::TStreamFile::Read) == fileio::FileStatus::Ok
                      && file.ReadAll(material) >= fileio::FileStatus::EndOfData;
    // An empty path means the name did not resolve to a course file, so the error names the name
    // as written. Any read status at or after EndOfData counts as a full read.
    if (!read) {
        settings::ShowError(kDrillTextError, QStringLiteral("File ") + (path.isEmpty() ? name : path)
                                                 + QStringLiteral(" missing or read error"));
        // The failure still gives present text, so the drill shows this line instead of having no
        // material at all.
        return some(QStringLiteral("File not found"));
    }
    if (context.layout) {
        const QChar replacement = context.layout->semicolonReplacement;
        // The replacement is skipped when the course turns it off or the layout has none, since
        // the layout's character is then null.
        if (!context.noSemicolonReplacement && !replacement.isNull())
            material.replace(u';', replacement);
        // Dots become commas only when commadot is 1 and the layout's "." key is captioned ",".
        if (context.layout->commadot == 1 && context.layout->CaptionToChar(QStringLiteral(".")) == QLatin1String(","))
            material.replace(u'.', u',');
    }
    // Looping is applied after the replacements, so every repeated copy already carries them.
    return some(context.autoloop ? loopMaterial(material) : material);
}

// Without a ':', indexOf gives -1 and the whole part is read. Entries that are not integers are
// dropped, so "fingers: 1, 2,x" gives [1, 2].
QList<int> numbersAfterColon(const QString& part)
{
    QList<int> numbers;
    for (const QString& n : part.mid(part.indexOf(u':') + 1).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = n.trimmed().toInt(&ok);
        if (ok)
            numbers << v;
    }
    return numbers;
}

DrillText patternText(const QString& spec, const DrillTextContext& context)
{
    QList<int> fingers;
    int row = -1;
    // Later parts overwrite earlier ones. A part holding both keys is read as fingers only. "row:"
    // keeps just its first number, so "fingers:1,2|row:3,4" gives fingers [1, 2] and row 3.
    for (const QString& part : spec.split(u'|')) {
        if (part.contains(QLatin1String("fingers:"), Qt::CaseInsensitive))
            fingers = numbersAfterColon(part.mid(part.indexOf(QLatin1String("fingers:"), 0, Qt::CaseInsensitive)));
        else if (part.contains(QLatin1String("row:"), Qt::CaseInsensitive)) {
            const QList<int> r = numbersAfterColon(part.mid(part.indexOf(QLatin1String("row:"), 0, Qt::CaseInsensitive)));
            if (!r.isEmpty())
                row = r.first();
        }
    }
    constexpr int kLength = 200;
    if (!context.layout || (fingers.isEmpty() && row < 0))
        return none();
    if (!fingers.isEmpty() && row >= 0)
        return some(context.layout->GenerateFingerRowPattern(fingers, row, kLength));
    if (row >= 0)
        return some(context.layout->GenerateRowPattern(row, kLength));
    return some(context.layout->GenerateFingerPattern(fingers, kLength));
}

DrillText homeRowText(const QString& keys, QStringList& params, const DrillTextContext& context)
{
    QString text = keys;
    if (keys == QLatin1String("HOMEROW"))
        text = context.layout ? context.layout->HomeRow : QString();
    // With "SWAP" at position 6, the caller's position 3 takes the old position 4, and position 4
    // takes the home-row keys.
    if (params.size() > 6 && params[6].compare(QLatin1String("SWAP"), Qt::CaseInsensitive) == 0) {
        params[3] = params.size() > 4 ? params[4] : QString();
        while (params.size() <= 4)
            params << QString();
        params[4] = text;
    }
    return some(text);
}

DrillText touchingText(const QString& keys, const DrillTextContext& context)
{
    QString text = keys;
    if (keys == QLatin1String("HOMEROW"))
        text = context.layout ? context.layout->HomeRow : QString();
    return some(touchingPattern(text));
}

QString builderKeys(const QString& keys, const DrillTextContext& context)
{
    // Unlike the home-row and touching sources, with no layout the literal "HOMEROW" is passed to
    // the builder unchanged.
    return keys == QLatin1String("HOMEROW") && context.layout ? context.layout->HomeRow : keys;
}

DrillText keySequenceText(const QString& keys, const DrillTextContext& context)
{
    QString line;
    if (context.review) {
        TRevisionBuilder builder(*context.review);
        builder.GetKeySequence(builderKeys(keys, context), context.keyLevel, 8, false);
        // Only the builder's first data line is used. Without a review database the line stays
        // empty and the miss is logged.
        line = builder.DataLines.value(0);
    }
    if (line.isEmpty()) {
        settings::LogError(kDrillTextError, QStringLiteral("Keybuilder: ") + keys + QStringLiteral(" no key sequence available"));
        return none();
    }
    return some(line);
}

DrillText wordBuilderText(const QString& keys, const DrillTextContext& context)
{
    QStringList words;
    if (context.review) {
        TRevisionBuilder builder(*context.review);
        builder.GetWords(keys, context.keyLevel, 6);
        words = builder.DataLines;
    }
    if (words.isEmpty()) {
        settings::LogError(kDrillTextError, QStringLiteral("Wordbuilder: ") + keys + QStringLiteral(" no words available"));
        return none();
    }
    // The words become one line each, joined by CR LF.
    return some(words.join(kCrLf));
}

} // namespace

QString touchingPattern(const QString& keys)
{
    if (keys.size() < 8)
        return keys;
    const QString first = keys.left(4);
    const QString second = keys.mid(4, 4);
    // Ten keys "abcdefghij" give 4+4+4+4+10+10 = 36 characters. Keys past the eighth appear only
    // in the two full copies.
    return first + first + second + second + keys + keys;
}

QString loopMaterial(const QString& material)
{
    const qsizetype marker = material.indexOf(QLatin1String("$loop$"), 0, Qt::CaseInsensitive);
    QStringList parts;
    if (marker >= 0) {
        parts << material.left(marker);
        // Six is the length of "$loop$". "intro$loop$abc" gives "intro" followed by five "abc",
        // all joined by CR LF. A marker at the very start leaves an empty first part, so the text
        // then opens with CR LF.
        const QString rest = material.mid(marker + 6);
        for (int i = 0; i < 5; ++i)
            parts << rest;
    }
    else {
        for (int i = 0; i < 6; ++i)
            parts << material;
    }
    return parts.join(kCrLf);
}

DrillText SetEventText(const QString& source, QStringList& params, const DrillTextContext& context)
{
    // "NIL" must match the whole source, while the prefixes are matched case-insensitively. The
    // first prefix that matches wins, and only "HOMEROW:" touches `params`.
    if (source.compare(QLatin1String("NIL"), Qt::CaseInsensitive) == 0)
        return none();
    if (hasPrefix(source, "FILE:"))
        return fileText(source.mid(5), context);
    if (hasPrefix(source, "PHYSGEN:"))
        return patternText(source.mid(8), context);
    if (hasPrefix(source, "HOMEROW:"))
        return homeRowText(source.mid(8), params, context);
    if (hasPrefix(source, "TOUCHING:"))
        return touchingText(source.mid(9), context);
    if (hasPrefix(source, "KEYBUILDER:"))
        return keySequenceText(source.mid(11), context);
    if (hasPrefix(source, "WORDBUILDER:"))
        return wordBuilderText(source.mid(12), context);
    return some(toolbox::PercentDecode(source));
}

} // namespace course_model
