#include "course_model/event_loader.h"
#include "course_model/duration_percent.h"

#include "course_model/chapter.h"
#include "course_model/course_line.h"
#include "course_model/drill_kinds.h"
#include "course_model/drill_placeholders.h"
#include "course_model/exercise.h"
#include "fileio/line_fields.h"

#include <QVarLengthArray>
#include <array>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace course_model {

namespace {

// A line keyed plainly "event" keeps a bounded number of characters after "=".
QStringView plainKeyLimited(QStringView line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq != 5)
        return line;
    return line.left(eq + 1 + TEventLoader::kPlainKeyLimit);
}

// The layout keys and kind words that nearly every drill line carries,
// upper-cased once: drills share these texts instead of each holding copies.
// Common words are short: their length and three letters tell them apart well enough.
struct ShortWordHash {
    size_t operator()(std::u16string_view word) const noexcept
    {
        if (word.empty())
            return 0;
        return word.size() * 1000003u ^ size_t(word.front()) * 8191u ^ size_t(word.back()) * 127u ^ size_t(word[word.size() / 2]);
    }
};
using CommonWords = std::unordered_map<std::u16string_view, CompactText, ShortWordHash>;

const CommonWords& commonWords()
{
    static const std::vector<QString> words = [] {
        QStringList list{QStringLiteral("EVENT")};
        for (const LayoutKey& key : editorLayoutKeys())
            list << QString::fromLatin1(key.key).toUpper();
        for (const DrillKind& kind : editorDrillKinds())
            list << QString::fromLatin1(kind.kind).toUpper();
        list.removeDuplicates();
        return std::vector<QString>(list.begin(), list.end());
    }();
    static const CommonWords shared = [] {
        CommonWords map;
        for (const QString& word : words)
            map.emplace(std::u16string_view(reinterpret_cast<const char16_t*>(word.constData()), size_t(word.size())),
                        CompactText::lasting(word));
        return map;
    }();
    return shared;
}

// `word` upper-cased; one of the common words when it is one. Only ASCII
// words are matched, where ignoring case and upper-casing agree. The word is
// upper-cased on the stack first: every drill line passes here twice.
CompactText upperShared(QStringView word)
{
    constexpr qsizetype kLongestCommon = 64;   // longer words are never common
    if (word.isEmpty())
        return {};
    if (word.size() > kLongestCommon || !isAscii(word))
        return CompactText(word.toString().toUpper());
    char16_t upper[kLongestCommon];
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t c = word[i].unicode();
        upper[i] = (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
    }
    const std::u16string_view upperView(upper, size_t(word.size()));
    const auto& common = commonWords();
    if (const auto found = common.find(upperView); found != common.end())
        return found->second;
    return CompactText(QStringView(upper, word.size()));
}

} // namespace

CompactText bookmarkIdFormat()
{
    static const CompactText format = CompactText::lasting(QStringLiteral("BKM"));
    return format;
}

QString drillFileNameOf(QStringView position3) { return drillFileNameView(position3).toString(); }

QStringView drillFileNameView(QStringView position3)
{
    QStringView name = position3;
    if (name.startsWith(QLatin1String("FILE:"), Qt::CaseInsensitive))
        name = name.mid(5);
    if (name.contains(u':') || name.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return {};
    if (!containsIgnoringCase(name, QLatin1String(".TXT")) && !containsIgnoringCase(name, QLatin1String(".INT"))
        && !containsIgnoringCase(name, QLatin1String(".EX")))
        return {};
    return name;
}

void TEventLoader::CreateFromString(const QString& Eventstr) { parse(Eventstr, true); }

void TEventLoader::ParseFromString(const QString& Eventstr) { parse(Eventstr, false); }

std::unique_ptr<TEventLoader> TEventLoader::fromAsciiLine(QByteArrayView line, const TEventLoader* previous)
{
    auto drill = std::make_unique<TEventLoader>();
    // Read through a wide copy on the stack: the one reading of a line serves both ways in.
    QVarLengthArray<char16_t, 256> wide(line.size());
    for (qsizetype i = 0; i < line.size(); ++i)
        wide[i] = char16_t(static_cast<unsigned char>(line[i]));
    drill->resetRunState();
    drill->read(QStringView(wide.constData(), wide.size()), CompactText::fromLatin1(line), true, previous);
    return drill;
}

void TEventLoader::parse(const QString& Eventstr, bool withFileName)
{
    resetRunState();
    const QString line = trimControls(Eventstr);
    read(line, CompactText(line), withFileName);
}

void TEventLoader::resetRunState()
{
    nonactive = false;
    ResultShowMode = 0;
    SaveResults = false;
    ResultIDFormat = bookmarkIdFormat();
    ResultTestName.clear();
    ShowCancel = true;
    MenuVisible = false;
    HideResults = false;
    CustomWordList.clear();
    CustomCharsStudied.clear();
}

void TEventLoader::read(QStringView line, const CompactText& stored, bool withFileName, const TEventLoader* previous)
{
    const QStringView limited = plainKeyLimited(line);
    RowList = DrillFields(limited.size() == line.size() ? stored : CompactText(limited));
    // Layout key, kind, minutes and position 3 are read in one pass, without copies.
    std::array<QStringView, 4> leading;
    std::array<QString, 4> unescaped;
    const qsizetype count = leadingDrillFields(limited, leading, unescaped);
    eventKeyboard = upperShared(leading[0]);
    EventType = upperShared(leading[1]);
    VDurationRatio = VDuration = storedMinutes(toIntOrZero(leading[2]));
    EventString = stored;
    if (withFileName) {
        const QStringView name = count > 3 ? drillFileNameView(leading[3]) : QStringView();
        if (previous && !name.isNull() && previous->DataFileName == name)
            DataFileName = previous->DataFileName;
        else
            DataFileName = CompactText(name);
    }
}

void TEventLoader::setField(int position, const QString& value) { RowList.set(position, value); }

int TEventLoader::writtenMinutes() const { return VDuration / 60; }

QString TEventLoader::UpdateString()
{
    const QString kind = EventType;
    QString line = eventKeyboard.toString() + u'=' + kind + u';'
                   + (nonactive ? field(2) : QString::number(writtenMinutes()));
    const QStringList fields = RowList.toList();
    qsizetype last = fields.size() - 1;
    while (last >= 3 && fileio::oneLine(fields[last]).isEmpty())
        --last;
    for (qsizetype i = 3; i <= last; ++i) {
        QString value = fileio::oneLine(fields[i]);
        if (value.isEmpty())
            value = emptyFieldPlaceholder(kind, int(i));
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
