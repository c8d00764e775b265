/*
 * Runs the cloud race. Free functions turn success counts into difficulty figures and timers into
 * shown seconds and words per minute, and interleave the word list by first letter. CloudRace
 * drives the race through Frame and Key. Frame moves the timer, runs a difficulty check every
 * SamplePeriod frames, spawns clouds through NewCloud and ChooseWord, and drops missed ones. Key
 * moves the focus or advances the matching cloud's word and scores it when finished. powerUps_
 * owns every power-up; a cloud only points at its power-up, and each power-up points back at its
 * cloud. UsedStartingLetters gets one entry per cloud made, which steers ChooseWord away from
 * letters already on screen.
 */
#include "drill_run/cloud_race_rules.h"

#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace drill_run {

namespace {
const QChar kBackspace(u'\b'), kEnter(u'\r'), kSpace(u' ');
constexpr double kMaxFrameSeconds = 0.1;
constexpr double kSlowMotionFactor = 0.4;
// Out of 100: NewCloud attaches a power-up when random(100) falls below this.
constexpr int kPowerUpChance = 12;
// Stands for no word found; ChooseWord returns it only when neither the buffer nor nextWord_ gives
// a non-empty word.
const QString kNoWord = QStringLiteral("--");

// Upper-cased so that "Apple" and "ant" share a group and a used-letter entry; empty for an empty
// word.
QString firstLetter(const QString& word) { return word.isEmpty() ? QString() : QString(word[0].toUpper()); }
} // namespace

namespace cloudrace {

Difficulty CheckDifficulty(double difficulty, int successful, int missed, double ramp)
{
    Difficulty d;
    // Nothing typed or missed counts as doing well enough to go on.
    d.rate = successful + missed == 0 ? 0.8 : double(successful) / double(successful + missed);
    double level = difficulty;
    // The rate picks the step: above 0.85 adds three ramps, above 0.75 two (where the idle 0.8
    // lands), above 0.6 one, below 0.4 takes 0.7 ramp off down to 1, and 0.4 to 0.6 keeps the
    // level. From difficulty 1 with 9 typed, 1 missed and ramp 0.05, rate 0.9 gives level 1.15,
    // spawn rate 0.56 and speed 33.75. The spawn rate reaches its cap at level 6 and the speed at
    // level 5.4.
    if (d.rate > 0.85)
        level += 3 * ramp;
    else if (d.rate > 0.75)
        level += 2 * ramp;
    else if (d.rate > 0.6)
        level += ramp;
    else if (d.rate < 0.4)
        level = std::max(1.0, level - 0.7 * ramp);
    d.spawnRate = std::min((level - 1) * 0.4 + 0.5, 2.5);
    d.baseSpeed = std::min((level - 1) * 25 + 30, 140.0);
    d.difficulty = std::min(level, 6.0);
    return d;
}

QString DifficultyName(double difficulty)
{
    if (difficulty < 1.4)
        return QStringLiteral("Easy");
    if (difficulty < 2.2)
        return QStringLiteral("Medium");
    if (difficulty < 3)
        return QStringLiteral("Hard");
    if (difficulty < 4)
        return QStringLiteral("Expert");
    if (difficulty < 5)
        return QStringLiteral("Master");
    return QStringLiteral("Insane");
}

// Integer division truncates toward zero: 3600 and 3599 both show 60, 30 shows 1, and
// kEndedTimer's -100 gives -1 + 1 = 0.
int SecondsLeft(int raceTimer)
{
    const int whole = raceTimer / 60;
    return std::max(whole < 60 ? whole + 1 : 60, 0);
}

// Scales the word count by 6/5 and divides by the minutes run: 10 words with 1800 sixtieths left
// (30 s run) give 10 × 1.2 / 0.5 = 24. Before any time has run it gives 0 instead of dividing by
// zero.
int Wpm(int words, int raceTimer)
{
    const double elapsed = (kRaceTicks - raceTimer) / 60.0;
    if (elapsed <= 0)
        return 0;
    return int(std::nearbyint(words * 6.0 / 5.0 / (elapsed / 60.0)));
}

// Groups keep the order in which their letters first appear. Words go in trimmed and lower-cased,
// blanks are dropped and duplicates stay. Each group gets a Fisher–Yates shuffle, then pass k
// takes the k-th word of every group that has one, so apple, ant, bee can give ant, bee, apple.
QStringList BuildWordBuffer(const QStringList& words, platform::RandomSource& random)
{
    QStringList letters;
    QList<QStringList> groups;
    for (const QString& word : words) {
        const QString trimmed = word.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QString letter = firstLetter(trimmed);
        qsizetype at = letters.indexOf(letter);
        if (at < 0) {
            letters << letter;
            groups << QStringList();
            at = letters.size() - 1;
        }
        groups[at] << trimmed.toLower();
    }
    qsizetype longest = 0;
    for (QStringList& group : groups) {
        for (qsizetype i = group.size() - 1; i >= 1; --i)
            group.swapItemsAt(i, random.random(int(i + 1)));
        longest = std::max(longest, group.size());
    }
    QStringList buffer;
    for (qsizetype pass = 0; pass < longest; ++pass)
        for (const QStringList& group : std::as_const(groups))
            if (pass < group.size())
                buffer << group[pass];
    return buffer;
}

// Only ASCII a-z are folded, by subtracting 32; accented letters and other scripts must match
// exactly.
bool SameLetter(QChar key, QChar wordChar)
{
    const auto up = [](QChar c) { return c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c; };
    return up(key) == up(wordChar);
}

// Timers count frames and show as frames / 60 + 1 seconds: 180 shows 4s, 179 shows 3s. The result
// is empty when neither timer runs.
QString PowerUpStatus(int slowMotionTimer, int doublePointsTimer)
{
    QString status;
    if (slowMotionTimer > 0)
        status += QStringLiteral("SLOW (%1s) ").arg(slowMotionTimer / 60 + 1);
    if (doublePointsTimer > 0)
        status += QStringLiteral("2X-PTS (%1s) ").arg(doublePointsTimer / 60 + 1);
    return status.trimmed();
}

double SuccessRate(int completed, int spawned)
{
    return spawned > 0 ? 100.0 * completed / spawned : 0;
}

EndMessage RaceEndMessage(double success)
{
    EndMessage message;
    message.good = success >= 60;
    // A success of 75 gives "Success Rate: 75.0%", a blank line, then "Good job!", with good set.
    const QString verdict = success >= 80   ? QStringLiteral("Excellent performance!")
                            : success >= 60 ? QStringLiteral("Good job!")
                                            : QStringLiteral("Keep practicing!");
    message.text = QStringLiteral("Success Rate: ") + QString::asprintf("%.1f", success) + QStringLiteral("%\n\n") + verdict;
    return message;
}

} // namespace cloudrace

using namespace cloudrace;

TRaceCloud::~TRaceCloud()
{
    // Clearing the back pointer is what lets Frame's erase_if find and delete the power-up of a
    // destroyed cloud.
    if (AttachedPowerUp)
        AttachedPowerUp->OwnerCloud = nullptr;
}

CloudRace::CloudRace(platform::RandomSource& random, int width, int height, CloudMeasure measure, QStringList words,
                     std::function<QString()> nextWord, quint32 now)
    : LastUpdateTime(now), random_(random), width_(width), height_(height), measure_(std::move(measure)),
      words_(std::move(words)), nextWord_(std::move(nextWord))
{
    wordBuffer_ = BuildWordBuffer(words_, random_);
}

CloudRace::~CloudRace()
{
    // The clouds first: they let go of their power-ups.
    clouds_.clear();
    powerUps_.clear();
}

QString CloudRace::ChooseWord()
{
    if (wordBuffer_.isEmpty())
        wordBuffer_ = BuildWordBuffer(words_, random_);
    QString result = kNoWord;
    if (!wordBuffer_.isEmpty()) {
        result.clear();
        // A word whose first letter no cloud on screen starts with, so that
        // the first key picks one cloud.
        for (int attempt = 0; attempt < kWordTries && result.isEmpty(); ++attempt) {
            const int i = random_.random(int(wordBuffer_.size()));
            const QString word = wordBuffer_[i].trimmed();
            if (word.isEmpty() || UsedStartingLetters.contains(firstLetter(word)))
                continue;
            result = word;
            wordBuffer_.removeAt(i);
        }
        if (result.isEmpty()) {
            const int i = random_.random(int(wordBuffer_.size()));
            result = wordBuffer_.takeAt(i).trimmed();
        }
        // Rebuilding from the full list discards the few words that were left.
        if (wordBuffer_.size() < 10)
            wordBuffer_ = BuildWordBuffer(words_, random_);
    }
    // A cloud without a word could never be typed away.
    if (result == kNoWord || result.isEmpty())
        result = nextWord_ ? nextWord_() : kNoWord;
    return result.isEmpty() ? kNoWord : result;
}

void CloudRace::NewCloud()
{
    auto cloud = std::make_unique<TRaceCloud>();
    cloud->Word = ChooseWord();
    // Added even for the placeholder word; forgetLetter removes it again when the cloud is typed
    // or missed.
    UsedStartingLetters << firstLetter(cloud->Word);
    ++TotalWordsSpawned;
    const int length = int(cloud->Word.size());
    const int r = random_.random(100);
    // r splits the draws: 0..7 golden (0.6× speed, 7 points a letter), 8..19 rocket (1.5× speed, 5
    // a letter), 20 and up normal (0.8× to 1.19× speed, 2 a letter). A golden "cat" is worth 21.
    if (r <= 7) {
        cloud->Style = csGolden;
        cloud->Speed = 0.6 * BaseCloudSpeed;
        cloud->PointValue = 7 * length;
    } else if (r >= 20) {
        cloud->Style = csNormal;
        cloud->Speed = (0.8 + random_.random(40) / 100.0) * BaseCloudSpeed;
        cloud->PointValue = 2 * length;
    } else {
        cloud->Style = csRocket;
        cloud->Speed = 1.5 * BaseCloudSpeed;
        cloud->PointValue = 5 * length;
    }
    cloud->TypingIndex = 1;
    cloud->Width = measure_.pictureWidth;
    cloud->Height = measure_.textHeight + measure_.pictureHeight + 4;
    // The left edge stays at least 5 pixels in. The top starts a cloud height plus up to 50 pixels
    // above the area, so the cloud slides in.
    cloud->X = std::max(random_.random(width_ - cloud->Width), 5);
    cloud->Y = -cloud->Height - random_.random(50);
    // With no clouds on screen the focus is cleared, so the first key picks a cloud by its letter.
    if (clouds_.empty())
        FocusIndex = -1;
    TRaceCloud* placed = cloud.get();
    clouds_.push_back(std::move(cloud));
    if (random_.random(100) < kPowerUpChance) {
        auto powerUp = std::make_unique<TPowerUp>();
        // random(2) picks slow motion or double points; the other types are never attached here.
        powerUp->PowerType = TPowerUpType(random_.random(2));
        powerUp->OwnerCloud = placed;
        powerUp->X = placed->X + powerUp->OffsetX;
        powerUp->Y = placed->Y + powerUp->OffsetY;
        placed->AttachedPowerUp = powerUp.get();
        powerUps_.push_back(std::move(powerUp));
    }
}

void CloudRace::forgetLetter(const QString& word)
{
    // Removes a single entry, so a letter shared by two live clouds stays blocked until both are
    // gone.
    const qsizetype at = UsedStartingLetters.indexOf(firstLetter(word));
    if (at >= 0)
        UsedStartingLetters.removeAt(at);
}

void CloudRace::removeCloud(size_t index) { clouds_.erase(clouds_.begin() + qsizetype(index)); }

void CloudRace::RunDifficultyCheck()
{
    // The counters are zeroed below so that each check judges only the words since the previous
    // one.
    LastPerformanceCheck = 0;
    const Difficulty d = CheckDifficulty(CurrentDifficulty, SuccessfulWords, MissedWords, DifficultyRampRate);
    RecentSuccessRate = d.rate;
    CurrentDifficulty = d.difficulty;
    SpawnRate = d.spawnRate;
    BaseCloudSpeed = d.baseSpeed;
    SuccessfulWords = 0;
    MissedWords = 0;
}

CloudRace::Step CloudRace::Frame(quint32 now)
{
    Step step;
    if (GameLost)
        return step;
    // Unsigned subtraction keeps the step right across a tick-count wrap. The cap stops a stalled
    // frame from throwing clouds far down or using up much race time; at the cap the timer loses 6
    // sixtieths.
    const double dt = std::min(quint32(now - LastUpdateTime) / 1000.0, kMaxFrameSeconds);
    LastUpdateTime = now;
    RaceTimer -= int(std::nearbyint(dt * 60));
    // Returns before anything moves; GameLost is set only by EndRace.
    if (RaceTimer <= 0) {
        step.ended = true;
        return step;
    }
    // Counts frames, not time, so the check's spacing in seconds depends on the frame rate.
    if (++LastPerformanceCheck >= SamplePeriod)
        RunDifficultyCheck();
    // Fractions accumulate: at SpawnRate 0.6 and 50 ms frames each frame adds 0.03, so about every
    // 34th frame makes a cloud, never more than one per frame.
    SpawnCounter += dt * SpawnRate;
    if (SpawnCounter >= 1) {
        NewCloud();
        SpawnCounter -= 1;
    }
    const double f = SlowMotionTimer > 0 ? kSlowMotionFactor : 1;
    for (size_t i = 0; i < clouds_.size();) {
        TRaceCloud& cloud = *clouds_[i];
        cloud.Y += dt * cloud.Speed * f;
        // Y grows downward; a cloud is missed once its top is 20 pixels below the area.
        if (cloud.Y <= height_ + 20) {
            ++i;
            continue;
        }
        ++MissedWords;
        step.missed = true;
        forgetLetter(cloud.Word);
        // Keeps FocusIndex on the same cloud after the removal, or clears it if the focused cloud
        // is the one missed.
        if (int(i) == FocusIndex)
            FocusIndex = -1;
        else if (int(i) < FocusIndex)
            --FocusIndex;
        removeCloud(i);
    }
    // Power-ups of clouds removed above lost their owner in ~TRaceCloud. Erasing them first keeps
    // the loop below from following a null pointer.
    std::erase_if(powerUps_, [](const std::unique_ptr<TPowerUp>& p) { return p->OwnerCloud == nullptr; });
    for (const std::unique_ptr<TPowerUp>& p : powerUps_) {
        p->X = p->OwnerCloud->X + p->OffsetX;
        p->Y = p->OwnerCloud->Y + p->OffsetY;
    }
    // The power-up timers run down one step per frame, not by elapsed time.
    if (SlowMotionTimer > 0)
        --SlowMotionTimer;
    if (DoublePointsTimer > 0)
        --DoublePointsTimer;
    PowerUpStatusText = PowerUpStatus(SlowMotionTimer, DoublePointsTimer);
    return step;
}

void CloudRace::Activate(TPowerUpType type)
{
    // Sets the timer to its full length rather than adding to it, so a second power-up of the same
    // kind restarts it. Other types change only the status text.
    if (type == puSlowMotion)
        SlowMotionTimer = kSlowMotionFrames;
    else if (type == puDoublePoints)
        DoublePointsTimer = kDoublePointsFrames;
    PowerUpStatusText = PowerUpStatus(SlowMotionTimer, DoublePointsTimer);
}

CloudRace::Typed CloudRace::Key(QChar key)
{
    Typed typed;
    if (GameLost)
        return typed;
    const int count = int(clouds_.size());
    // Space and Enter move the focus forward with wrap-around, from no focus to the first cloud.
    // Backspace moves back, from no focus or the first cloud to the last.
    if (key == kSpace || key == kEnter) {
        if (count > 0)
            FocusIndex = (FocusIndex + 1) % count;
        return typed;
    }
    if (key == kBackspace) {
        if (count > 0)
            FocusIndex = FocusIndex - 1 < 0 ? count - 1 : FocusIndex - 1;
        return typed;
    }
    const auto matches = [&](int i) {
        const TRaceCloud& cloud = *clouds_[size_t(i)];
        // TypingIndex is 1-based. A finished word never matches.
        return cloud.TypingIndex <= cloud.Word.size() && SameLetter(key, cloud.Word[cloud.TypingIndex - 1]);
    };
    // The focused cloud wins when its next letter matches. Otherwise the earliest matching cloud
    // in the list takes the key and the focus.
    int target = FocusIndex >= 0 && FocusIndex < count && matches(FocusIndex) ? FocusIndex : -1;
    for (int i = 0; i < count && target < 0; ++i)
        if (matches(i))
            target = i;
    if (target < 0) {
        typed.wrong = true;   // costs nothing in the race
        return typed;
    }
    typed.matched = true;
    FocusIndex = target;
    TRaceCloud& cloud = *clouds_[size_t(target)];
    ++cloud.TypingIndex;
    if (cloud.TypingIndex <= cloud.Word.size())
        return typed;
    typed.completed = true;
    // Double points doubles the whole word's value at the moment it is finished.
    typed.pointsChange = cloud.PointValue * (DoublePointsTimer > 0 ? 2 : 1);
    typed.finishedWord = cloud.Word;
    ++WordsCompleted;
    ++SuccessfulWords;
    forgetLetter(cloud.Word);
    if (TPowerUp* carried = cloud.AttachedPowerUp) {
        typed.powerUp = true;
        Activate(carried->PowerType);
        // Cleared before removeCloud, so that ~TRaceCloud does not write into the power-up just
        // erased.
        cloud.AttachedPowerUp = nullptr;
        std::erase_if(powerUps_, [carried](const std::unique_ptr<TPowerUp>& p) { return p.get() == carried; });
    }
    removeCloud(size_t(target));
    FocusIndex = -1;
    return typed;
}

double CloudRace::EndRace()
{
    // kEndedTimer brings the shown seconds to 0, and GameLost makes Frame and Key return at once
    // from then on.
    RaceTimer = kEndedTimer;
    GameLost = true;
    return SuccessRate(WordsCompleted, TotalWordsSpawned);
}

} // namespace drill_run
