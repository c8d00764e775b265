/*
 * Runs the cloud game, in which clouds drift left one pixel per frame and the learner types the
 * words of bonus and thunder clouds. LevelTable maps a level to speed, spacing, thunder and bonus
 * frequency, and to weights for where words appear; SetLevel copies these into CloudGame and sets
 * the frame interval. Frame moves and drops clouds, counts missed thunder clouds and makes a cloud
 * every PixelsBetweenClouds frames through NewCloud, which places it with WordLine and
 * VerticalPlace. Finished and escaped word clouds go through Evaluate, whose rolling sample of
 * thunder timings raises the level.
 */
#include "drill_run/cloud_rules.h"

#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace drill_run {

namespace {
const QChar kBackspace(u'\b'), kEnter(u'\r'), kSpace(u' ');
// WordLine's tries at a segment before it settles on segment 1.
constexpr int kSegmentTries = 10;
// VerticalPlace's tries at a height clear of recent clouds.
constexpr int kPlaceTries = 100;
}

namespace clouds {

LevelFigures LevelTable(double level, bool breaks)
{
    // Each row holds for its level and above; later rows override.
    LevelFigures f;
    if (level >= 2) {
        f.PixelsBetweenClouds = 85;
        f.BonusFrequency = 5;
        f.SegProbability = {2, 2, 0};
        f.SegMaxInRow = {2, 2, 0};
    }
    if (level >= 3) {
        f.CloudSpeed = 2.2;
        f.SegProbability = {2, 3, 1};
        f.SegMaxInRow = {2, 2, 1};
    }
    if (level >= 4) {
        f.CloudSpeed = 2.5;
        f.PixelsBetweenClouds = 80;
        f.SegProbability = {2, 3, 2};
        f.SegMaxInRow = {2, 2, 2};
    }
    if (level >= 5) {
        f.CloudSpeed = 2.8;
        f.PixelsBetweenClouds = 75;
    }
    if (level >= 6) {
        f.CloudSpeed = 3;
        f.ThunderFrequency = cfDense2;
    }
    if (level >= 7) {
        f.CloudSpeed = 3.1;
        f.PixelsBetweenClouds = 60;
        f.BonusFrequency = 4;
        f.SegProbability = {1, 3, 2};
        f.SegMaxInRow = {1, 2, 2};
    }
    if (level >= 8)
        f.CloudSpeed = 3.2;
    if (level >= 9) {
        f.CloudSpeed = 3.3;
        f.PixelsBetweenClouds = 55;
        f.SegProbability = {1, 2, 2};
        f.SegMaxInRow = {1, 2, 1};
    }
    if (level >= 10) {
        // Above level 10 the spacing shrinks by 10/3 pixels a level: level 13 gives 50 - 10 = 40
        // and level 11.5 gives 45, down to kMinPixelsBetweenClouds.
        f.CloudSpeed = level > 50 ? 5 : level > 35 ? 4.5 : level > 25 ? 4 : 3.5;
        // nearbyint: halves to even.
        f.PixelsBetweenClouds = int(std::nearbyint(50 - 10.0 / 3 * (level - 10)));
        f.ThunderFrequency = cfDense3;
    }
    f.PixelsBetweenClouds = std::max(f.PixelsBetweenClouds, kMinPixelsBetweenClouds);
    // Breaks take 1 off the speed with a floor of 1.5, so level 3's 2.2 becomes 1.5.
    if (breaks)
        f.CloudSpeed -= 1;
    f.CloudSpeed = std::max(f.CloudSpeed, 1.5);
    return f;
}

quint32 FrameInterval(double cloudSpeed)
{
    // Milliseconds per frame; each frame moves a cloud one pixel, so this is where CloudSpeed
    // takes effect. Speeds up to 2 give 25 ms and 2.5 gives 20. Every speed from 10/3 up hits the
    // 15 ms floor, so 3.5 and 5 run alike.
    const quint32 ms = cloudSpeed >= 2 ? quint32(50 / cloudSpeed) : 25;
    return std::max<quint32>(ms, 15);
}

int ThunderGap(TCloudFrequency frequency, int r)
{
    // r is a draw in 0..99. The result is how many non-thunder clouds NewCloud makes before the
    // next thunder cloud. cfDense2 gives 1 below 10, 2 up to 39 and 3 above; cfAll always gives 1.
    switch (frequency) {
    case cfDense1:
        return r < 40 ? 3 : r < 70 ? 4 : 2;
    case cfDense2:
        return r < 10 ? 1 : r < 40 ? 2 : 3;
    case cfDense3:
        return r < 30 ? 1 : r < 80 ? 2 : 3;
    case cfAll:
        break;
    }
    return 1;
}

double LevelRise(bool thunder, double s, double average)
{
    // s is 0 when a thunder word was typed as its cloud reached State3Loc, negative when typed
    // earlier, and 1 or more when the cloud escaped; non-thunder clouds pass 0. Late typing lifts
    // the level little. Early typing with a low average lifts it most: at average 0.2 a thunder
    // cloud adds 0.7 - 0.29 = 0.41, and a bonus cloud adds 0.7.
    if (s > 0.97)
        return 0;   // a missed thunder cloud gives 1 or more
    if (s > 0.85)
        return 0.03;
    if (s > 0.65)
        return 0.06;
    if (average < 0.4)
        return thunder ? 0.7 - 1.45 * average : 0.7;
    return 0.12;
}

bool SegmentFits(int segment, int length)
{
    // The late segments leave less time to type: only short words go there.
    if (segment == 3)
        return length <= 8;
    if (segment == 2)
        return length <= 13;
    return true;
}

} // namespace clouds

using namespace clouds;

int TCloud::State() const
{
    // Other styles show state 2 once X reaches State2Loc and state 3 from State3Loc leftward.
    // Bonus clouds have both equal and skip state 2; the first cloud, at width_, starts in state
    // 3.
    if (Style == csNormal)
        return 1;
    if (X <= State3Loc)
        return 3;
    return X > State2Loc ? 1 : 2;
}

CloudGame::CloudGame(platform::RandomSource& random, int width, int height, CloudMeasure measure,
                     std::function<QString()> nextWord)
    : random_(random), width_(width), height_(height), measure_(std::move(measure)), nextWord_(std::move(nextWord))
{
}

void CloudGame::Reset()
{
    random_.randomize();
    Samples = 0;
    SamplePtr = 0;
    SampleList = {};
    SampleSum = 0;
    SampleAverage = 0;
    // The counter starts full: the first cloud comes at the first frame.
    PixelsBetweenClouds = 400;
    PixelCounter = 400;
    CloudSpeed = 2;
    Breaks = false;
    ThunderFrequency = cfAll;
    // 0 to 3 non-thunder clouds come before the first thunder cloud.
    ThunderCounter = random_.random(4);
    BonusCounter = random_.random(6);
    MissedClouds = 0;
    SegProbability = {10, 10, 10};
    SegMaxInRow = {1, 1, 1};
    CreationSegment = 0;
    SegmentCounter = 0;
    FirstCloud = true;
    FocusIndex = 0;
    clouds_.clear();
    interval_ = 33;
    // The level-1 figures from LevelTable replace the speed, spacing, frequencies, segment weights
    // and interval set above.
    SetLevel(1);
}

void CloudGame::SetLevel(double level)
{
    Level = std::max(level, 1.0);
    const LevelFigures f = LevelTable(Level, Breaks);
    CloudSpeed = f.CloudSpeed;
    PixelsBetweenClouds = f.PixelsBetweenClouds;
    BonusFrequency = f.BonusFrequency;
    ThunderFrequency = f.ThunderFrequency;
    SegProbability = f.SegProbability;
    SegMaxInRow = f.SegMaxInRow;
    // The band WordLine places word lines in, from 250 up to 100 pixels short of the right edge.
    StateMinLine = width_ - 100;
    StateMaxLine = 250;
    interval_ = FrameInterval(CloudSpeed);
}

void CloudGame::measureCloud(TCloud& cloud) const
{
    // Text width counts only when a measuring function is set and the word is non-empty, so plain
    // clouds take the picture width.
    const int text = measure_.textWidth && !cloud.Word.isEmpty() ? measure_.textWidth(cloud.Word) : 0;
    cloud.Width = std::max(measure_.pictureWidth, text);
    cloud.Height = measure_.textHeight + measure_.pictureHeight + 1;
}

CloudGame::Step CloudGame::Frame(quint32 now)
{
    Step step;
    // Unsigned difference survives a tick wrap. After kBreakMs the level's figures apply again
    // without the break slowdown.
    if (Breaks && quint32(now - BreaksTimeStamp) >= kBreakMs) {
        Breaks = false;
        SetLevel(Level);
    }
    for (int i = 0; i < clouds_.size();) {
        TCloud& cloud = clouds_[i];
        cloud.X -= 1;
        if (cloud.X + cloud.Width > 0) {
            ++i;
            continue;
        }
        const TCloud gone = cloud;
        // A focused cloud that goes hands the focus to the one after it;
        // otherwise the focus stays on its cloud.
        if (i < FocusIndex)
            --FocusIndex;
        if (gone.Style == csThunder) {
            ++MissedClouds;
            step.missed = true;
            step.gameOver = step.gameOver || MissedClouds >= kMissLimit;
            // The slower drift begins at the level's next setting (the
            // evaluation right below).
            Breaks = true;
            BreaksTimeStamp = now;
        }
        // Escaped bonus clouds go through Evaluate too, with s = 0, so they still raise the level
        // by 0.7 or 0.12.
        if (gone.Style != csNormal)
            Evaluate(gone);
        clouds_.removeAt(i);
    }
    // Counts frames, which are pixels of drift, so new clouds start PixelsBetweenClouds pixels
    // apart.
    PixelCounter += 1;
    if (PixelCounter >= PixelsBetweenClouds) {
        PixelCounter = 0;
        NewCloud();
    }
    return step;
}

void CloudGame::Evaluate(const TCloud& cloud)
{
    const bool thunder = cloud.Style == csThunder;
    double s = 0;
    // Only thunder clouds add samples. SamplePtr is 1-based and wraps from the last slot to 1.
    // Once every slot is full, the value being overwritten leaves SampleSum first, so
    // SampleAverage is the mean of the latest samples.
    if (thunder) {
        s = 1 - double(cloud.X + cloud.Width) / double(cloud.Width + cloud.State3Loc);
        SamplePtr = SamplePtr % int(SampleList.size()) + 1;
        if (Samples == int(SampleList.size()))
            SampleSum -= SampleList[size_t(SamplePtr - 1)];
        else
            ++Samples;
        SampleList[size_t(SamplePtr - 1)] = s;
        SampleSum += s;
        SampleAverage = SampleSum / Samples;
    }
    SetLevel(Level + LevelRise(thunder, s, SampleAverage));
}

int CloudGame::WordLine(const QString& word)
{
    // The band from StateMaxLine (b) to StateMinLine (a) is cut in three: segment 1 is the right
    // third, 2 the middle, 3 the left third. With width 850, a = 750 and b = 250 give third 166,
    // starts 584, 416, 250 and spans 166, 168, 166.
    const int a = StateMinLine, b = StateMaxLine;
    const int third = (a - b) / 3;
    const std::array<int, 3> start{a - third, b + third, b};
    const std::array<int, 3> span{third, (a - third) - (b + third), third};
    const int length = int(word.size());
    const auto [p1, p2, p3] = SegProbability;
    int segment = 0;
    // A drawn segment is refused when the word is too long for it, or when it has already had
    // SegMaxInRow clouds in a row. After kSegmentTries refusals, segment 1 is used whatever the
    // word's length.
    for (int attempt = 0; attempt < kSegmentTries && segment == 0; ++attempt) {
        const int h = random_.random(p1 + p2 + p3);
        const int s = h <= p1 ? 1 : h <= p1 + p2 ? 2 : 3;
        if (!SegmentFits(s, length))
            continue;
        if (s == CreationSegment && SegmentCounter >= SegMaxInRow[size_t(s - 1)])
            continue;
        segment = s;
    }
    if (segment == 0)
        segment = 1;
    const int line = start[size_t(segment - 1)] + random_.random(span[size_t(segment - 1)]);
    // SegmentCounter is the length of the current run in one segment.
    SegmentCounter = segment == CreationSegment ? SegmentCounter + 1 : 1;
    CreationSegment = segment;
    return line;
}

int CloudGame::VerticalPlace(int height)
{
    int y = 0;
    for (int attempt = 0; attempt < kPlaceTries; ++attempt) {
        // Each try keeps the cloud inside the area with a few pixels to spare and is rejected if
        // it overlaps either of the last two clouds added. If every try fails, the last draw
        // stands.
        y = random_.random(height_ - height - 6) + 3;
        bool clear = true;
        for (qsizetype k = std::max<qsizetype>(0, clouds_.size() - 2); k < clouds_.size(); ++k) {
            const TCloud& other = clouds_[k];
            if (y < other.Y + other.Height && other.Y < y + height)
                clear = false;
        }
        if (clear)
            break;
    }
    return y;
}

void CloudGame::NewCloud()
{
    TCloud cloud;
    if (FirstCloud) {
        // The first cloud is a bonus cloud whose word shows at once: the
        // learner sees what the game is about before any thunder comes.
        FirstCloud = false;
        cloud.Style = csBonus;
        cloud.Word = nextWord_();
        cloud.State2Loc = cloud.State3Loc = width_;
    } else if (ThunderCounter > 0) {
        --ThunderCounter;
        if (BonusCounter > 0) {
            --BonusCounter;
        } else {
            cloud.Style = csBonus;
            cloud.Word = nextWord_();
            BonusCounter = random_.random(3) + BonusFrequency - 1;
            cloud.State2Loc = cloud.State3Loc = WordLine(cloud.Word);
        }
    } else {
        cloud.Style = csThunder;
        cloud.Word = nextWord_();
        ThunderCounter = ThunderGap(ThunderFrequency, random_.random(100));
        cloud.State2Loc = WordLine(cloud.Word);
        // The word shows at State2Loc and the cloud darkens kDarkAfter pixels further left.
        cloud.State3Loc = cloud.State2Loc - kDarkAfter;
    }
    cloud.X = width_;
    measureCloud(cloud);
    if (clouds_.isEmpty())
        FocusIndex = 0;
    cloud.Y = VerticalPlace(cloud.Height);
    clouds_ << cloud;
}

CloudGame::Typed CloudGame::Key(QChar key, int points)
{
    Typed typed;
    // Only the focused cloud takes keys, and its letters match case-sensitively.
    if (FocusIndex < 0 || FocusIndex >= clouds_.size())
        return typed;
    TCloud& cloud = clouds_[FocusIndex];
    const bool done = cloud.Done();
    // Space, Enter or Backspace finish a Done() cloud. Level 2.7 counts as 2, so a bonus "rain"
    // scores 3 × 2 × 4 = 24 and a thunder one 8. Backspace then moves the focus back with
    // wrap-around; Enter on an unfinished cloud moves on.
    if ((key == kSpace && done) || key == kBackspace || key == kEnter) {
        if (done) {
            const int length = int(cloud.Word.size());
            const int level = int(Level);
            typed.pointsChange = cloud.Style == csBonus ? 3 * level * length : length * level;
            typed.finishedWord = cloud.Word;
            typed.problem = cloud.TypingProblems > 0 ? 2 : 0;
            const TCloud finished = cloud;
            Evaluate(finished);
            clouds_.removeAt(FocusIndex);   // the index now names the next cloud
        }
        if (key == kBackspace)
            FocusIndex = FocusIndex > 0 ? FocusIndex - 1 : int(clouds_.size()) - 1;
        else if (!done)
            ++FocusIndex;
    } else if (key == kSpace && cloud.TypingIndex == 1) {
        // Space before the first letter skips to the next cloud.
        ++FocusIndex;
    } else if (!done && !cloud.Word.isEmpty() && key == cloud.Word[cloud.TypingIndex - 1]) {
        ++cloud.TypingIndex;
    } else {
        // A wrong key counts a typing problem and costs 2 × level points only once the score is
        // above 200.
        typed.wrong = true;
        ++cloud.TypingProblems;
        if (points > 200)
            typed.pointsChange = -2 * int(Level);
    }
    // Wraps the focus to the first cloud once it runs past the end.
    if (FocusIndex >= clouds_.size() || FocusIndex < 0)
        FocusIndex = 0;
    return typed;
}

} // namespace drill_run
