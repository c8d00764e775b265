#include "course_model/event_loader.h"
#include "course_model/duration_percent.h"

#include "course_model/chapter.h"
#include "course_model/course_line.h"
#include "course_model/drill_kinds.h"
#include "course_model/drill_placeholders.h"
#include "course_model/exercise.h"
#include "fileio/line_fields.h"

#include <array>

namespace course_model {

namespace {

// A line keyed plainly "event" keeps a bounded number of characters after "=".
QString applyPlainKeyLimit(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq != 5)
        return line;
    return line.left(eq + 1 + TEventLoader::kPlainKeyLimit);
}

// The layout keys and kind words that nearly every drill line carries,
// upper-cased once: drills share these texts instead of each holding copies.
const QStringList& commonWords()
{
    static const QStringList words = [] {
        QStringList list{QStringLiteral("EVENT")};
        for (const LayoutKey& key : editorLayoutKeys())
            list << QString::fromLatin1(key.key).toUpper();
        for (const DrillKind& kind : editorDrillKinds())
            list << QString::fromLatin1(kind.kind).toUpper();
        list.removeDuplicates();
        return list;
    }();
    return words;
}

// `word` upper-cased; one of the common words when it is one. Only ASCII
// words are matched, where ignoring case and upper-casing agree. The word is
// upper-cased on the stack first: every drill line passes here twice.
QString upperShared(QStringView word)
{
    constexpr qsizetype kLongestCommon = 64;   // longer words are never common
    if (word.isEmpty())
        return {};
    if (word.size() > kLongestCommon || !isAscii(word))
        return word.toString().toUpper();
    char16_t upper[kLongestCommon];
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t c = word[i].unicode();
        upper[i] = (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
    }
    const QStringView upperView(upper, word.size());
    for (const QString& common : commonWords())
        if (common == upperView)
            return common;
    return upperView.toString();
}

} // namespace

QString drillFileNameOf(QStringView position3)
{
    QStringView name = position3;
    if (name.startsWith(QLatin1String("FILE:"), Qt::CaseInsensitive))
        name = name.mid(5);
    if (name.contains(u':') || name.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return {};
    if (!containsIgnoringCase(name, QLatin1String(".TXT")) && !containsIgnoringCase(name, QLatin1String(".INT"))
        && !containsIgnoringCase(name, QLatin1String(".EX")))
        return {};
    return name.toString();
}

void TEventLoader::CreateFromString(const QString& Eventstr) { parse(Eventstr, true); }

void TEventLoader::ParseFromString(const QString& Eventstr) { parse(Eventstr, false); }

void TEventLoader::parse(const QString& Eventstr, bool withFileName)
{
    nonactive = false;
    ResultShowMode = 0;
    SaveResults = false;
    ResultIDFormat = QStringLiteral("BKM");
    ResultTestName.clear();
    ShowCancel = true;
    MenuVisible = false;
    HideResults = false;
    CustomWordList.clear();
    CustomCharsStudied.clear();

    const QString line = trimControls(Eventstr);
    RowList = DrillFields(applyPlainKeyLimit(line));
    // Layout key, kind, minutes and position 3 are read in one pass, without copies.
    std::array<QStringView, 4> leading;
    std::array<QString, 4> unescaped;
    const qsizetype count = RowList.leading(leading, unescaped);
    eventKeyboard = upperShared(leading[0]);
    EventType = upperShared(leading[1]);
    VDurationRatio = VDuration = storedMinutes(toIntOrZero(leading[2]));
    EventString = line;
    if (withFileName)
        DataFileName = count > 3 ? drillFileNameOf(leading[3]) : QString();
}

void TEventLoader::setField(int position, const QString& value) { RowList.set(position, value); }

int TEventLoader::writtenMinutes() const { return VDuration / 60; }

QString TEventLoader::UpdateString()
{
    QString line = eventKeyboard + u'=' + EventType + u';'
                   + (nonactive ? field(2) : QString::number(writtenMinutes()));
    const QStringList fields = RowList.toList();
    qsizetype last = fields.size() - 1;
    while (last >= 3 && fileio::oneLine(fields[last]).isEmpty())
        --last;
    for (qsizetype i = 3; i <= last; ++i) {
        QString value = fileio::oneLine(fields[i]);
        if (value.isEmpty())
            value = emptyFieldPlaceholder(EventType, int(i));
        // A "%" right before the next separator would escape it and join the
        // two fields on reading; a trailing blank keeps them apart.
        if (i < last && value.endsWith(u'%'))
            value += u' ';
        line += u';' + fileio::EscapeFields(value);
    }
    EventString = line;
    return line;
}

int TEventLoader::GetChapterNumber() const { return Parent ? Parent->GetChapterNumber() : 0; }

int TEventLoader::GetExerciseNumber() const { return Parent ? Parent->VID : 0; }

QStringList eventParamList(const QString& Eventstr)
{
    QString line = trimControls(Eventstr);
    const qsizetype eq = line.indexOf(u'=');
    const qsizetype semi = line.indexOf(u';');
    if (eq >= 0 && (semi < 0 || eq < semi)) {
        line = line.left(eq) + u';' + line.mid(eq, 2000);
    }
    return fileio::SplitText(line, QStringLiteral(";"));
}

} // namespace course_model
