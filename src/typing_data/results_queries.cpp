// The questions the course views, result pages and reports ask the store.
#include "typing_data/results.h"

#include <QHash>

namespace typing_data {

namespace {

// A result matches only when its course, lesson and exercise are all equal. The course text is
// compared case-sensitively.
bool sameExercise(const TResultItem& r, const QString& course, int lesson, int exercise)
{
    return r.Course == course && r.Lesson == lesson && r.Exercise == exercise;
}

unsigned valueOf(const TResultItem& r, const QString& type)
{
    // The type name ignores case, so "netspeed" matches NetSpeed. Any other name gives 0.
    const QString t = type.toUpper();
    if (t == QLatin1String("NETSPEED"))
        return unsigned(r.NetSpeed);
    if (t == QLatin1String("GROSSSPEED"))
        return unsigned(r.GrossSpeed);
    if (t == QLatin1String("ACCURACY"))
        return unsigned(r.Accuracy);
    if (t == QLatin1String("RHYTHM"))
        return r.Rhythm;
    if (t == QLatin1String("EFFICIENCY"))
        return r.Efficiency;
    if (t == QLatin1String("DIFFINDEX"))
        return r.DiffIndex;
    return 0;
}

// Speeds and percentages are stored signed; a negative one stays negative.
QString valueText(const TResultItem& r, const QString& type)
{
    // The signed fields go through unsigned and back through int, so a speed of -5 prints as "-5"
    // and not as 4294967291.
    const QString t = type.toUpper();
    if (t == QLatin1String("NETSPEED") || t == QLatin1String("GROSSSPEED") || t == QLatin1String("ACCURACY"))
        return QString::number(int(valueOf(r, type)));
    return QString::number(valueOf(r, type));
}

QString exerciseLabel(const TResultItem& r)
{
    // Lesson 3, exercise 7 gives "3.7".
    return QString::number(r.Lesson) + QLatin1Char('.') + QString::number(r.Exercise);
}

bool countsForGraph(const TResultItem& r, const QString& course)
{
    // Review records (SubType "REV") never count. An empty course accepts results from every
    // course.
    return isTextOrTest(r) && r.SubType != QLatin1String("REV") && (course.isEmpty() || r.Course == course);
}

} // namespace

// The stored hash only rules records out without decoding them. matches makes the final decision,
// so two different keys with equal hashes do not give a false hit. The result is the first match
// in list order.
template <typename Matches>
int TResults::find(quint32 Entry::*hash, quint32 wanted, Matches matches) const
{
    scan();
    TResultItem scratch;
    for (size_t i = 0; i < entries_.size(); ++i) {
        // A kept record may have changed since its entry was made: it is asked itself.
        const bool kept = kept_.count(entries_[i].id) != 0;
        if (!kept && entries_[i].*hash != wanted)
            continue;
        if (matches(view(i, scratch)))
            return int(i);
    }
    return -1;
}

int TResults::GetResultIndex(const QString& AIDName) const
{
    // The lambda compares the full name, which settles any clash between hashes.
    return find(&Entry::nameHash, quint32(qHash(AIDName)),
                [&](const TResultItem& r) { return r.IDName == AIDName; });
}

TResultItem* TResults::GetResult(const QString& AIDName)
{
    const int i = GetResultIndex(AIDName);
    // held keeps the record decoded, so the pointer outlives this call. Changes made through it
    // are made to the record that Save writes.
    return i < 0 ? nullptr : held(size_t(i));
}

int TResults::GetResultIndex(const QString& ACourse, int ALesson, int AExercise) const
{
    return find(&Entry::exerciseHash, exerciseHash(ACourse, ALesson, AExercise),
                [&](const TResultItem& r) { return sameExercise(r, ACourse, ALesson, AExercise); });
}

TResultItem* TResults::GetResult(const QString& ACourse, int ALesson, int AExercise)
{
    const int i = GetResultIndex(ACourse, ALesson, AExercise);
    return i < 0 ? nullptr : held(size_t(i));
}

QList<TResultItem*> TResults::GetResultList(const TResultItem& c, bool OrderByTime, bool OrderByNumbers)
{
    scan();
    QList<TResultItem*> list;
    TResultItem scratch;
    // Entries are walked from the last to the first, so the list starts out with the newest
    // entries first before it is sorted.
    for (size_t i = entries_.size(); i-- > 0;) {
        const TResultItem& r = view(i, scratch);
        // An empty format or course in the condition accepts any value. TypingTime is a minimum.
        if ((!c.IDFormat.isEmpty() && r.IDFormat != c.IDFormat)
            || (!c.DataFormat.isEmpty() && r.DataFormat != c.DataFormat)
            || (!c.Course.isEmpty() && r.Course != c.Course) || r.TypingTime < c.TypingTime)
            continue;
        // The picked record is kept decoded: the caller holds it.
        if (&r == &scratch)
            kept_[entries_[i].id] = std::make_unique<TResultItem>(std::move(scratch));
        // Either way, held returns the kept record: the one just moved in, or the one view already
        // gave.
        list.append(held(i));
    }
    // Time order is oldest first. Otherwise, numbers or a given course sort by lesson and then
    // exercise (2.3 before 3.1). Without either, the list is newest first.
    auto precedes = [&](const TResultItem* a, const TResultItem* b) {
        if (OrderByTime)
            return a->DateTime < b->DateTime;
        if (OrderByNumbers || !c.Course.isEmpty())
            return a->Lesson < b->Lesson || (a->Lesson == b->Lesson && a->Exercise < b->Exercise);
        return a->DateTime > b->DateTime;
    };
    // Exchange sort: each position in turn takes every later entry that
    // should precede it (the order the tutor's views show for equal keys).
    for (qsizetype i = 0; i < list.size(); ++i)
        for (qsizetype j = i + 1; j < list.size(); ++j)
            if (precedes(list[j], list[i]))
                list.swapItemsAt(i, j);
    return list;
}

QList<TResultItem*> TResults::GetCourseResults(const QString& ACourse, bool OrderByTime)
{
    TResultItem condition;
    // DataFormat is cleared so that whatever its default holds, no data format is required. Only
    // "BKM" records of this course pass.
    condition.IDFormat = QStringLiteral("BKM");
    condition.DataFormat.clear();
    condition.Course = ACourse;
    return GetResultList(condition, OrderByTime);
}

QList<TResultItem*> TResults::GetTestResults(bool OrderByTime)
{
    TResultItem condition;
    condition.DataFormat = QStringLiteral("TEST");
    // Test records pass only when their typing time is at least 10.
    condition.TypingTime = 10;
    return GetResultList(condition, OrderByTime);
}

TResultItem* TResults::GetLastTestResult()
{
    // Without time order, and with no course in the condition, the list is newest first, so its
    // first entry is the latest test.
    const QList<TResultItem*> tests = GetTestResults(false);
    return tests.isEmpty() ? nullptr : tests.first();
}

bool TResults::ExerciseChecked(const QString& ACourse, int ALesson, int AExercise) const
{
    const int i = GetResultIndex(ACourse, ALesson, AExercise);
    TResultItem scratch;
    // The i >= 0 check comes first, so view is never called with -1. A scratch copy keeps this
    // const question from storing anything.
    return i >= 0 && view(size_t(i), scratch).Checked;
}

void TResults::MarkExerciseUnChecked(const TResultItem& AResult)
{
    TResultItem* stored = GetResult(AResult.Course, AResult.Lesson, AResult.Exercise);
    // A stored result loses its check only to a later event whose priority is at least as high as
    // its own.
    if (stored && stored->Event < AResult.Event && GetResultPriority(&AResult) >= GetResultPriority(stored))
        stored->Checked = false;
}

int TResults::CheckedExercises(const QString& ACourse) const
{
    scan();
    int n = 0;
    TResultItem scratch;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const TResultItem& r = view(i, scratch);
        // Each record of the list is decoded in turn into one scratch record.
        if (r.Course == ACourse && r.Checked)
            ++n;
    }
    return n;
}

QStringList TResults::GetValues(const QString& AValueType, const QString& ACourse, QStringList* ADetails) const
{
    scan();
    QStringList values;
    TResultItem scratch;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const TResultItem& r = view(i, scratch);
        // Values follow list order. Details, when asked for, are appended alongside each value, so
        // the two lists stay paired index for index. The caller's list is not cleared first.
        if (!r.Checked || !countsForGraph(r, ACourse))
            continue;
        values << valueText(r, AValueType);
        if (ADetails)
            *ADetails << exerciseLabel(r);
    }
    return values;
}

QStringList TResults::GetSortedValues(const QString& AValueType, const QString& ACourse, QStringList* ADetails)
{
    TResultItem condition;
    condition.DataFormat.clear();
    condition.Course = ACourse;
    // Every matching record is kept decoded here, because GetResultList hands out pointers.
    const QList<TResultItem*> ordered = GetResultList(condition, false, true);
    // The count covers records before filtering. From 26 records on, a label is given only to the
    // first value and to the first value of each new lesson; the others get an empty string. For
    // example, 1.1, 1.2, 2.1 give "1.1", "", "2.1".
    const bool sparseLabels = ordered.size() > 25;
    QStringList values;
    int previousLesson = 0;
    bool first = true;
    for (const TResultItem* r : ordered) {
        // Zero values are skipped, so an unknown value type gives an empty list.
        if (!countsForGraph(*r, ACourse) || valueOf(*r, AValueType) == 0)
            continue;
        values << valueText(*r, AValueType);
        if (ADetails) {
            const bool label = !sparseLabels || first || r->Lesson != previousLesson;
            *ADetails << (label ? exerciseLabel(*r) : QString());
        }
        // Skipped records never reach here, so previousLesson is the lesson of the last value
        // kept.
        previousLesson = r->Lesson;
        first = false;
    }
    return values;
}

} // namespace typing_data
