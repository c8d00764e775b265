/*
 * Chooses review words and key drills for a learner from a course's review database and the
 * learner's keyboard layout. reviewContextFor gathers the course folder, the wizard names, the
 * user, the layout and the capitalisation text into a ReviewContext. TRevisionBuilder then
 * resolves which database files to use, reads either the JSON form or the binary header-and-word
 * pair, and fills DataLines. GetWords and GetWordsV7 produce word lines per key, while
 * GetKeySequence and GetKeySequenceV7 build one line of four-key groups pairing each key with
 * partner keys. Random choices use the context's source when one is set, and otherwise the
 * platform source.
 */
#include "course_model/revision_builder.h"

#include "course_model/review_pair.h"

#include "course_model/contents.h"
#include "course_model/course_files.h"
#include "platform/codepage.h"
#include "platform/random.h"
#include "platform/services.h"
#include "settings/error_log.h"
#include "settings/dynamic_settings.h"
#include "toolbox/language.h"
#include "toolbox/move_shuffle.h"
#include "toolbox/text.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>
#include <algorithm>

namespace course_model {

namespace {

// The three strings are parallel: the accented letter at an index has its base letter and its mark
// at the same index in the other two strings, as typeableOn reads them.
const QString kAccented = QStringLiteral(u"ÁÂÀÃÄÉÊÈËÍÎÌÏÑÓÒÕÔÖÚÛÙÜÝáâàãäéêèëíîìïñóôòõöúûùüýÿçÇ");
const QString kAccentBases = QStringLiteral(u"AAAAAEEEEIIIINOOOOOUUUUYaaaaaeeeeiiiinooooouuuuyycC");
const QString kAccentMarks = QStringLiteral(u"´^`~¨´^`¨´^`¨~´`~^¨´^`¨´´^`~¨´^`¨´^`¨~´^`~¨´^`¨´¨¸¸");

// A database name from settings or a course is a file name in the course
// folder, never a path: anything else would pair files from elsewhere.
bool isBaseName(const QString& name)
{
    // Slashes, backslashes, colons and the two dot names are refused, so the name can neither
    // leave the folder nor name a drive.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':')
           && name != QLatin1String(".") && name != QLatin1String("..");
}

QString existingFile(const QString& folder, const QString& name)
{
    if (!isBaseName(name))
        return {};
    const QString path = courseFilePath(folder, name);
    // Empty unless the name resolves inside the folder to a regular file; directories and missing
    // files both give empty.
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

// The letters, digits and few punctuation keys that review material is made of.
bool isReviewKey(QChar c)
{
    return c.isLetterOrNumber() || c == u'\'' || c == u',' || c == u'-' || c == u'.';
}

QString withPercent(const QString& key, bool addpercents)
{
    // Only a semicolon gets the percent prefix, and only when addpercents is set.
    return addpercents && key == QLatin1String(";") ? QStringLiteral("%;") : key;
}

} // namespace

bool typeableOn(const QString& word, const QString& availableKeys)
{
    // Each character must be an available key itself, or an accented letter whose base and mark
    // are both available; an empty word is always typeable.
    for (const QChar c : word) {
        if (availableKeys.contains(c))
            continue;
        const qsizetype at = kAccented.indexOf(c);
        if (at < 0 || !availableKeys.contains(kAccentBases[at]) || !availableKeys.contains(kAccentMarks[at]))
            return false;
    }
    return true;
}

// Keeps the first occurrence of each character, in order: "banana" gives "ban".
QString withoutRepeats(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (!out.contains(c))
            out += c;
    return out;
}

ReviewContext reviewContextFor(const TContents& course, typing_data::CurrentUser& learner,
                               settings::TDynamicSettings* policy, const settings::TLocalize& texts)
{
    ReviewContext context;
    context.courseFolder = course.courseFolder();
    context.wizardName = course.vWizardName.trimmed();
    context.user = learner.user.get();
    // The learner's own key data is preferred, then the user's; either one may be null.
    context.layout = learner.keyData ? learner.keyData.get() : (context.user ? context.user->KeyData : nullptr);
    if (context.user)
        context.userDefaultWizard = context.user->GetSettingSS(QStringLiteral("DefaultWizard")).trimmed();
    if (policy)
        context.policyDefaultWizard = policy->GetSettingSS(QStringLiteral("DefaultWizard")).trimmed();
    context.capitalisable = toolbox::DefinedTexts(texts).T(toolbox::kTextCapitalisable);
    return context;
}

TRevisionBuilder::TRevisionBuilder(ReviewContext context) : context_(std::move(context)) {}

int TRevisionBuilder::random(int range)
{
    platform::RandomSource& source = context_.random ? *context_.random : platform::random();
    // A range of zero or less yields 0 without drawing a number.
    return range > 0 ? source.random(range) : 0;
}

void TRevisionBuilder::shuffle(QStringList& items)
{
    toolbox::moveShuffle(items, [this](int range) { return random(range); });
}

bool TRevisionBuilder::typeable(const QString& word) const
{
    // With no layout, or no available keys recorded, every word passes.
    if (!context_.layout || context_.layout->GAvailableKeys.isEmpty())
        return true;
    return typeableOn(word, context_.layout->GAvailableKeys);
}

QString TRevisionBuilder::studiedKeys(int level) const
{
    // A user without key levels answers with a notice text, not with keys.
    if (!context_.user || context_.user->KeyLevelList.isEmpty())
        return {};
    return context_.user->StudiedKeys(level);
}

ReviewFiles TRevisionBuilder::resolveFiles() const
{
    const QString& folder = context_.courseFolder;
    // Each of the three paths is empty when that file is absent from the folder.
    const auto pairOf = [&](const QString& name) -> ReviewFiles {
        ReviewFiles files;
        if (!isBaseName(name))
            return files;
        files.jsonFile = existingFile(folder, name + QStringLiteral(".wzdj"));
        files.headerFile = existingFile(folder, name + QStringLiteral(".hdr"));
        files.dataFile = existingFile(folder, name + QStringLiteral(".wzd"));
        return files;
    };
    // A pair whose check record does not match is what a killed build left.
    const auto usable = [](const ReviewFiles& f) {
        // A JSON file is enough on its own. Otherwise the header and data files must both exist
        // and must not be flagged as mismatched; an unchecked pair counts as usable.
        return !f.jsonFile.isEmpty()
               || (!f.headerFile.isEmpty() && !f.dataFile.isEmpty()
                   && checkReviewPair(f.headerFile, f.dataFile) != ReviewPairState::Mismatched);
    };
    const auto named = [&](const QString& name) {
        // The pair as it would be, for the message that names what is missing.
        ReviewFiles f = pairOf(name);
        if (f.headerFile.isEmpty() && isBaseName(name))
            f.headerFile = courseFilePath(folder, name + QStringLiteral(".hdr"));
        if (f.dataFile.isEmpty() && isBaseName(name))
            f.dataFile = courseFilePath(folder, name + QStringLiteral(".wzd"));
        return f;
    };

    // With a valid course name, its own pair is used if usable, then the policy default's whole
    // pair, and otherwise the course's names, so the message can name what is missing.
    if (isBaseName(context_.wizardName)) {
        const ReviewFiles own = pairOf(context_.wizardName);
        if (usable(own))
            return own;
        // Never a header of one database with the words of another.
        const ReviewFiles fallback = pairOf(context_.policyDefaultWizard);
        return usable(fallback) ? fallback : named(context_.wizardName);
    }
    // Without a course name: an external wizard already used wins, then the user's default if its
    // word or JSON file exists, then the policy default even if its files are absent.
    QString name;
    if (!usedExternalWizard.isEmpty())
        name = usedExternalWizard;
    else if (!existingFile(folder, context_.userDefaultWizard + QStringLiteral(".wzd")).isEmpty()
             || !existingFile(folder, context_.userDefaultWizard + QStringLiteral(".wzdj")).isEmpty())
        name = context_.userDefaultWizard;
    else
        name = context_.policyDefaultWizard;
    return named(name);
}

void TRevisionBuilder::addUpTo(QStringList words, int perRecord)
{
    // The copy is shuffled first, so the perRecord words taken are a random pick; words already
    // taken in this load are skipped without using up the quota.
    shuffle(words);
    int added = 0;
    for (const QString& w : words) {
        if (added >= perRecord)
            break;
        if (taken_.contains(w))
            continue;
        taken_.insert(w);
        DataLines << w;
        ++added;
    }
}

int TRevisionBuilder::LoadWords(int type, int perRecord, QChar initial)
{
    // Reset on every call, so taken_ only prevents repeats within one load.
    DataLines.clear();
    taken_.clear();
    candidatesRead_ = 0;
    const ReviewFiles files = resolveFiles();
    HeaderFile = QFileInfo(files.headerFile).fileName();
    DataFile = QFileInfo(files.dataFile).fileName();
    // The JSON form wins over the binary pair; a mismatched pair is logged and gives no words.
    if (!files.jsonFile.isEmpty())
        readJson(files.jsonFile, type, perRecord, initial);
    else if (checkReviewPair(files.headerFile, files.dataFile) == ReviewPairState::Mismatched)
        settings::LogError(kReviewDataError, HeaderFile + QStringLiteral(" and ") + DataFile
                                                 + QStringLiteral(" do not match (an interrupted build): not used"));
    else
        readBinary(files.headerFile, files.dataFile, type, perRecord, initial);
    // Words were added key by key, so this shuffle mixes the keys together.
    shuffle(DataLines);
    return int(DataLines.size());
}

void TRevisionBuilder::readJson(const QString& path, int type, int perRecord, QChar initial)
{
    QFile file(path);
    // A file larger than kMaxJsonBytes is ignored entirely.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxJsonBytes)
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(file.read(kMaxJsonBytes));
    const QJsonArray entries = doc.object().value(QLatin1String("entries")).toArray();
    // For each revise key, entries of the requested type up to vKeyLevel are read. Without an
    // initial, only entries whose letter is that key count; with one, every entry counts, and its
    // words must start with the initial.
    for (const QChar c : std::as_const(vReviseKeys)) {
        QStringList gathered;
        // The budget counts every item looked at, non-strings and blanks included, which caps the
        // work per key at kMaxCandidatesPerKey.
        qint64 budget = kMaxCandidatesPerKey;
        for (const QJsonValue& value : entries) {
            if (budget <= 0)
                break;
            const QJsonObject entry = value.toObject();
            const QJsonValue level = entry.value(QLatin1String("level"));
            const QJsonValue kind = entry.value(QLatin1String("type"));
            const QJsonValue items = entry.value(QLatin1String("items"));
            if (!level.isDouble() || !kind.isDouble() || !items.isArray())
                continue;
            if (kind.toDouble() != type || level.toDouble() > vKeyLevel)
                continue;
            if (initial.isNull() && entry.value(QLatin1String("letter")).toString() != QString(c))
                continue;
            for (const QJsonValue& item : items.toArray()) {
                if (budget <= 0)
                    break;
                --budget;
                ++candidatesRead_;
                if (!item.isString())
                    continue;
                const QString word = item.toString().trimmed();
                if (word.isEmpty())
                    continue;
                if (!initial.isNull() ? word.startsWith(initial, Qt::CaseInsensitive) : typeable(word))
                    gathered << word;
            }
        }
        // All words gathered for one key share a single perRecord quota.
        addUpTo(gathered, perRecord);
    }
}

void TRevisionBuilder::readBinary(const QString& headerPath, const QString& dataPath, int type, int perRecord,
                                  QChar initial)
{
    QFile data(dataPath);
    QFile header(headerPath);
    if (dataPath.isEmpty() || !data.open(QIODevice::ReadOnly)) {
        // A missing or unopenable file is shown as status -1, and no words are read.
        settings::ShowError(kReviewDataError, QStringLiteral("Status -1 ") + (DataFile.isEmpty() ? dataPath : DataFile));
        return;
    }
    if (headerPath.isEmpty() || !header.open(QIODevice::ReadOnly)) {
        settings::ShowError(kReviewDataError,
                            QStringLiteral("Status -1 ") + (HeaderFile.isEmpty() ? headerPath : HeaderFile));
        return;
    }
    // Both reads are capped, and a trailing partial record is dropped by the integer divisions
    // below.
    const QByteArray headers = header.read(qint64(kMaxHeaderRecords) * kHeaderRecordSize);
    // Indexes are 16-bit, so no header can reach a word beyond this many.
    constexpr qint64 kMaxWords = 32768;
    const QByteArray words = data.read(kMaxWords * kWordRecordSize);
    const qint64 wordCount = words.size() / kWordRecordSize;
    const qsizetype records = headers.size() / kHeaderRecordSize;
    const platform::CodePage& page = platform::codePage();

    for (const QChar c : std::as_const(vReviseKeys)) {
        qint64 budget = kMaxCandidatesPerKey;
        for (qsizetype r = 0; r < records && budget > 0; ++r) {
            const char* rec = headers.constData() + r * kHeaderRecordSize;
            const quint16 key = qFromLittleEndian<quint16>(rec);
            const qint16 level = qFromLittleEndian<qint16>(rec + 2);
            const qint16 kind = qFromLittleEndian<qint16>(rec + 4);
            const qint16 first = qFromLittleEndian<qint16>(rec + 6);
            const qint16 count = qFromLittleEndian<qint16>(rec + 8);
            // Records with negative fields, or reaching beyond the words actually read, are
            // skipped, so every index below stays inside words.
            if (first < 0 || count < 0 || qint64(first) + count > wordCount)
                continue;
            // With an initial set, every record qualifies whatever its key and type; the level
            // limit holds either way.
            if (!((key == c.unicode() && kind == type) || !initial.isNull()) || level > vKeyLevel)
                continue;
            QStringList kept;
            // A record's words are cut to the remaining budget. Example: first 100, count 30 and
            // budget 20 give end 120 and leave a budget of 0, so no later record of this key is
            // read.
            const int end = int(first + std::min<qint64>(count, budget));
            budget -= end - first;
            candidatesRead_ += end - first;
            for (int i = first; i < end; ++i) {
                const char* w = words.constData() + qsizetype(i) * kWordRecordSize;
                // The length byte is capped at 24, so a bad byte cannot read into the next record.
                const int length = std::min<int>(static_cast<unsigned char>(w[0]), kWordRecordSize - 1);
                const QString word = page.decode(QByteArrayView(w + 1, length));
                if (!initial.isNull() ? word.startsWith(initial, Qt::CaseInsensitive) : typeable(word))
                    kept << word;
            }
            // Each header record gets its own perRecord quota, unlike the JSON reader, where one
            // quota covers the key.
            addUpTo(kept, perRecord);
        }
    }
}

int TRevisionBuilder::GetWords(const QString& ReviseKeys, int KeyLevel, int LinesPerKey)
{
    // Keys are lowered and deduplicated for lookup, and the capitals are kept apart. Example: "aB"
    // reads keys "ab", and then capitalises the words that start with b.
    vReviseKeys = withoutRepeats(ReviseKeys.toLower());
    QString capitals;
    for (const QChar c : ReviseKeys)
        if (c.isUpper())
            capitals += c;
    vKeyLevel = KeyLevel;
    // Type 1 with no initial: words of each key within the key level that are typeable on the
    // layout.
    LoadWords(1, LinesPerKey);
    if (!capitals.isEmpty())
        for (QString& word : DataLines)
            if (!word.isEmpty() && capitals.contains(word[0].toUpper()))
                word = toolbox::CapitalizeName(word, context_.capitalisable);
    return int(DataLines.size());
}

int TRevisionBuilder::GetWordsV7(const QString& ReviseKeys, int KeyLevel, int WordsPerKey)
{
    QString items;
    // Only review keys are kept, in first-seen order; a capital stays a capital and gets a load of
    // its own.
    for (const QChar c : withoutRepeats(ReviseKeys))
        if (isReviewKey(c))
            items += c;
    QString marks;
    // Punctuation found in the keys is handed to the word lines in turn.
    for (const QChar m : QStringLiteral(".,?!;:"))
        if (ReviseKeys.contains(m))
            marks += m;
    vKeyLevel = KeyLevel;
    QStringList result;
    int turn = 0;
    for (const QChar item : std::as_const(items)) {
        vReviseKeys = QString(item).toLower();
        // Each key gets a third of WordsPerKey; for example, 10 gives 3. A capital passes itself
        // as the initial, so its words must start with that letter.
        LoadWords(1, WordsPerKey / 3, item.isUpper() ? item : QChar());
        // Without marks in the keys the words go without one.
        const QString mark = marks.isEmpty() ? QString() : QString(marks[turn % marks.size()]);
        ++turn;
        QString line;
        for (QString word : std::as_const(DataLines)) {
            word = word.trimmed();
            if (item.isUpper())
                word = toolbox::CapitalizeName(word, context_.capitalisable);
            // Words that contain a comma get no mark.
            if (!word.contains(u','))
                word += mark;
            // Each word fills a line of its own three times, ending in CRLF; for example, "cat"
            // with "." gives "cat. cat. cat.", and each key adds one entry.
            line += word + u' ' + word + u' ' + word + QStringLiteral("\r\n");
        }
        if (!line.isEmpty())
            result << line;
    }
    DataLines = result;
    return int(DataLines.size());
}

QString TRevisionBuilder::homeRowPartner(QChar k) const
{
    typing_data::TKeyDataExt* layout = context_.layout;
    // There is no partner without a layout or home row, or when the key is already on the home
    // row.
    if (!layout || layout->HomeRow.isEmpty() || layout->OnHomeRow(k))
        return {};
    const QChar home = layout->HomeRowKey(k);
    return home.isNull() ? QString() : QString(home).toLower();
}

QString TRevisionBuilder::randomOf(const QString& keys)
{
    // Empty keys give empty; otherwise one key is chosen at random.
    return keys.isEmpty() ? QString() : QString(keys[random(int(keys.size()))]);
}

QString TRevisionBuilder::restrictToStudied(const QString& keys, const QString& studied) const
{
    // With no studied keys known, nothing is filtered out.
    if (studied.isEmpty())
        return keys;
    QString out;
    for (const QChar c : keys)
        if (studied.contains(c))
            out += c;
    return out;
}

void TRevisionBuilder::reportEmpty(const QString& line, const QString& ReviseKeys)
{
    // The error is shown for an empty line, and DataLines still holds that one empty line.
    if (line.isEmpty())
        settings::ShowError(0, QStringLiteral("Build: Sequence empty with ") + ReviseKeys);
    DataLines = QStringList{line};
}

int TRevisionBuilder::GetKeySequence(const QString& ReviseKeys, int KeyLevel, int Amount, bool addpercents)
{
    const QString keys = withoutRepeats(ReviseKeys);
    // Each key repeats min(Amount, 4) times. Beyond 4, every second key adds the pair repeated
    // Amount - 4 times, and an odd last key adds itself that often. Example: "ab" with Amount 6
    // gives "aaaabbbbabab".
    const int extra = std::max(0, Amount - 4);
    QString base;
    for (int i = 1; i <= keys.size(); ++i) {
        const QString key(keys[i - 1]);
        base += key.repeated(std::max(0, std::min(Amount, 4)));
        if (i % 2 == 1 && i == keys.size())
            base += key.repeated(extra);
        if (i % 2 == 0)
            base += (QString(keys[i - 2]) + key).repeated(extra);
    }
    const QString studied = studiedKeys(KeyLevel);
    const QString homeRow = context_.layout ? context_.layout->HomeRow : QString();

    QString line;
    for (const QChar kc : std::as_const(base)) {
        // The partner is the key's home-row key; otherwise a random same-finger letter, preferring
        // studied ones; otherwise a random home-row key; and last of all the key itself.
        QString p = homeRowPartner(kc);
        if (p.isEmpty() && context_.layout) {
            const QString letters = context_.layout->getSameFingerLetters(QString(kc));
            const QString own = restrictToStudied(letters, studied);
            // None of the finger's letters studied yet: any of them will do.
            p = randomOf(own.isEmpty() ? letters : own);
        }
        if (p.isEmpty())
            p = randomOf(homeRow);
        if (p.isEmpty())
            p = kc;
        const QString k = withPercent(QString(kc), addpercents);
        const QString kl = withPercent(QString(kc).toLower(), addpercents);
        p = withPercent(p, addpercents);
        // One of eight four-key patterns is drawn per base key; the last two patterns use the
        // lowered key, and each group ends with a blank.
        switch (random(8)) {
        case 0: line += k + p + p + k; break;
        case 1: line += k + k + p + p; break;
        case 2: line += k + p + k + p; break;
        case 3: line += p + k + p + k; break;
        case 4: line += p + k + k + p; break;
        case 5: line += p + p + k + k; break;
        case 6: line += k + p + k + kl; break;
        default: line += kl + k + p + k; break;
        }
        line += u' ';
    }
    reportEmpty(line, ReviseKeys);
    // Always 1, because the result is a single line, which may be empty.
    return 1;
}

int TRevisionBuilder::GetKeySequenceV7(const QString& ReviseKeys, int KeyLevel, int Amount, bool addpercents)
{
    const QString keys = withoutRepeats(ReviseKeys);
    // More than two keys repeat four times each; otherwise each key repeats Amount times, clamped
    // to 0..8. Extra repeats come from Amount above 8, at most 4. Example: "ab" with Amount 10
    // gives "aaaaaaaa" + "abab" + "bbbbbbbb".
    const int repeat = keys.size() > 2 ? 4 : std::max(0, std::min(Amount, 8));
    const int extra = Amount > 8 ? std::min(Amount - 8, 4) : 0;
    QString base;
    for (int i = 1; i <= keys.size(); ++i) {
        const QString key(keys[i - 1]);
        if (i % 2 == 0)
            base += (QString(keys[i - 2]) + key).repeated(extra);
        if (i % 2 == 1 && i == keys.size())
            base += key.repeated(extra);
        base += key.repeated(repeat);
    }
    const QString studied = studiedKeys(KeyLevel);
    const QString homeRow = context_.layout ? context_.layout->HomeRow : QString();

    QString line;
    QString p2;
    int group = 0;
    for (int n = 1; n <= base.size(); ++n) {
        const QChar kc = base[n - 1];
        // group numbers the blocks of four base keys from 0 to 4 and then wraps: group 0 copies p1
        // into p2, groups 2 to 4 pick a studied mirror-finger key, and group 1 keeps the previous
        // p2.
        if (n > 1 && (n - 1) % 4 == 0 && ++group > 4)
            group = 0;
        QString p1 = homeRowPartner(kc);
        if (p1.isEmpty() && context_.layout) {
            // The partner pool is the other keys of the same row; if there are none, the same
            // finger's letters; studied ones are preferred.
            QString row = context_.layout->getSameRowKeys(QString(kc));
            row.remove(kc);
            const QString pool = row.isEmpty() ? context_.layout->getSameFingerLetters(QString(kc)) : row;
            const QString own = restrictToStudied(pool, studied);
            p1 = randomOf(own.isEmpty() ? pool : own);
        }
        if (p1.isEmpty())
            p1 = randomOf(homeRow);
        if (p1.isEmpty())
            p1 = kc;
        if (group == 0)
            p2 = p1;
        else if (group >= 2) {
            const QString mirror =
                context_.layout ? restrictToStudied(context_.layout->getMirrorFingerKeys(QString(kc)), studied) : QString();
            p2 = mirror.isEmpty() ? p1 : randomOf(mirror);
        }
        if (p2.isEmpty())
            p2 = p1;
        const QString k = withPercent(QString(kc), addpercents);
        const QString kl = withPercent(QString(kc).toLower(), addpercents);
        const QString a = withPercent(p1, addpercents);
        const QString al = withPercent(p1.toLower(), addpercents);
        const QString b = withPercent(p2, addpercents);
        // Only when the second partner differs from both the first partner and the key do the
        // patterns use it as it is; otherwise the lowered key varies the group.
        const bool distinct = p2 != p1 && p2 != QString(kc);
        switch (random(4)) {
        case 0: line += distinct ? k + a + k + b : k + a + kl + b; break;
        case 1: line += a + k + b + k; break;
        case 2: line += distinct ? a + k + kl + b : al + k + k + b; break;
        default: line += k + a + b + k; break;
        }
        line += u' ';
    }
    reportEmpty(line, ReviseKeys);
    return 1;
}

} // namespace course_model
