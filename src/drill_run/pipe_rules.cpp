/*
 * Runs a pipe game on a 10 by 4 QWERTY grid, without drawing. Each cell is a pipe that its key
 * turns, and the level's keys are the water's path from the first key, fed from above, to the
 * last, which drains to the right. InitializeLevel builds a level with CreateLevel and
 * ValidateAndFixLevel (bridges, a bounded solver, helper corners), falls back to a shortest path
 * when needed, then scrambles the board. Press turns the cell of a typed key. Frame moves the
 * water forward and then checks for a win or a leak; it needs a rising millisecond clock. Cells
 * point to their neighbours inside cells_, so LinkNeighbours must run after the grid is built.
 */
#include "drill_run/pipe_rules.h"

#include "platform/random.h"

#include <QQueue>
#include <algorithm>
#include <cmath>

namespace drill_run {

namespace pipes {

namespace {

const char* const kRows[GridHeight] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL;", "ZXCVBNM,.-"};
// ScanCodeAt adds the column to the value of its row.
const int kFirstScanCode[GridHeight] = {2, 16, 30, 44};

const char* const kLevelKeys[] = {
    "asderfghjki",
    "EDFGTYUIKL;",
    "ASDERTGHJUIO",
    "ASWERTYUJKL;",
    "QWEDCVBNM,.-",
    "qwertyhnm,kiop",
    "QWSXCVFRTyuiol;",
    "zxcvfghjkiop;",
    "WERTYHNM,.-",
    "ASDFGHJUIOL.",
    "ASDXCVFRTYHNM",
    "QAWSEDFRGTYHUJ",
    "ASWERFGTY567UJKL;",
    "ASDFCVBGTYUJM,.LOP",
    "QAZXSWEDCFRVGTBHYUIOP",
    "1QASDE345TYHJKL",
    "1QASDE34567UIOP;",
    "ASDFR4567UIKL;",
    "4RFVBNMJKI890P",
    "1234RFVbnhy67890",
    "zxsw23EDCVbgt567ujkLO90",
    "1QAZXSWEDCVFRTGBNHYUIK,.-;p0",
};
// Serves every level outside 1 to 22, the count of the table above.
const char* const kLastLevelKeys = "1234567890qwertyuioplkjhgfdsazxcvbnm,.;-";

} // namespace

// There is no bounds check: x must be 0 to 9 and y 0 to 3.
QChar QwertyAt(int x, int y) { return QChar::fromLatin1(kRows[y][x]); }
int ScanCodeAt(int x, int y) { return kFirstScanCode[y] + x; }

QString LevelKeysFor(int level)
{
    const int count = int(std::size(kLevelKeys));
    return QString::fromLatin1(level >= 1 && level <= count ? kLevelKeys[level - 1] : kLastLevelKeys);
}

int WaterFlowSpeedFor(int level)
{
    // Example: level 5 gives trunc(2.5) = 2. Level 25 first gives trunc(4.5) = 4, then trunc(2.5 +
    // 4) = 6.
    int speed = int(std::trunc(level / 10.0 + 2));
    if (level > 21)
        speed = int(std::trunc(level / 10.0 + speed));
    return speed;
}

QString typeName(int type)
{
    static const char* const names[] = {"straight", "corner", "tjunction"};
    // A type outside 0 to 2 is clamped to the nearest name.
    return QString::fromLatin1(names[std::clamp(type, 0, 2)]);
}

QString orientationName(int orientation)
{
    static const char* const names[] = {"horizontal", "vertical", "topright", "rightbottom", "bottomleft", "lefttop"};
    return QString::fromLatin1(names[std::clamp(orientation, 0, 5)]);
}

bool sameKey(QChar a, QChar b)
{
    // Letters match in either case. Any other character matches only itself, so ';' never matches
    // ':'.
    const auto letter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    if (letter(a) && letter(b))
        return a.toLower() == b.toLower();
    return a == b;
}

void TPipeCell::UpdateOpenings()
{
    // All four sides are cleared first, so a change of type leaves no old opening behind.
    OpenToLeft = OpenToRight = OpenToTop = OpenToBottom = false;
    switch (PipeType) {
    case ptStraight:
        OpenToLeft = OpenToRight = Orientation == poHorizontal;
        OpenToTop = OpenToBottom = Orientation == poVertical;
        break;
    case ptCorner:
        OpenToTop = Orientation == poTopRight || Orientation == poLeftTop;
        OpenToRight = Orientation == poTopRight || Orientation == poRightBottom;
        OpenToBottom = Orientation == poRightBottom || Orientation == poBottomLeft;
        OpenToLeft = Orientation == poBottomLeft || Orientation == poLeftTop;
        break;
    case ptTJunction:
        // The closed side: 0 bottom, 90 left, 180 top, 270 right.
        OpenToBottom = RandomTileVariation != 0;
        OpenToLeft = RandomTileVariation != 90;
        OpenToTop = RandomTileVariation != 180;
        OpenToRight = RandomTileVariation != 270;
        break;
    }
}

void TPipeCell::RotateClockwise()
{
    switch (PipeType) {
    case ptStraight:
        Orientation = Orientation == poHorizontal ? poVertical : poHorizontal;
        break;
    case ptCorner:
        // Corner orientations cycle clockwise; an orientation that is not a corner one becomes
        // poTopRight.
        Orientation = Orientation == poTopRight      ? poRightBottom
                      : Orientation == poRightBottom ? poBottomLeft
                      : Orientation == poBottomLeft  ? poLeftTop
                                                     : poTopRight;
        break;
    case ptTJunction:
        // The closed side moves one quarter on: a closed bottom (0) becomes a closed left (90).
        RandomTileVariation = (RandomTileVariation + 90) % 360;
        break;
    }
    // The openings are recomputed after every turn, so opens() always follows the current shape.
    UpdateOpenings();
}

void TPipeCell::RotateCounterClockwise()
{
    // A quarter turn back is three quarter turns on.
    for (int i = 0; i < 3; ++i)
        RotateClockwise();
}

bool TPipeCell::opens(Direction d) const
{
    switch (d) {
    case dTop: return OpenToTop;
    case dRight: return OpenToRight;
    case dBottom: return OpenToBottom;
    case dLeft: return OpenToLeft;
    }
    return false;
}

TPipeCell* TPipeCell::neighbour(Direction d) const
{
    switch (d) {
    case dTop: return CellOnTop;
    case dRight: return CellOnRight;
    case dBottom: return CellOnBottom;
    case dLeft: return CellOnLeft;
    }
    return nullptr;
}

int TPipeCell::TileIndex() const { return PipeType == ptStraight ? 0 : PipeType == ptCorner ? 1 : 3; }

int TPipeCell::Angle() const
{
    switch (PipeType) {
    case ptStraight: return Orientation == poVertical ? 90 : 0;
    case ptCorner:
        // Corner orientations count 90 degrees per clockwise step from poTopRight, which is 0.
        return Orientation == poRightBottom ? 90 : Orientation == poBottomLeft ? 180 : Orientation == poLeftTop ? 270 : 0;
    case ptTJunction: return RandomTileVariation;
    }
    return 0;
}

void TPipeCell::reset()
{
    // A reset cell is an active, dry, horizontal straight pipe; CreateLevel then decides whether
    // it is active.
    PipeType = ptStraight;
    Orientation = poHorizontal;
    RandomTileVariation = 0;
    IsActive = true;
    HasWater = WaterPassed = IsLeaking = FlowChecked = false;
    WaterFlowProgress = 0;
    UpdateOpenings();
}

void TPipeCell::setShape(TPipeType type, TPipeOrientation orientation, int angle)
{
    PipeType = type;
    Orientation = orientation;
    RandomTileVariation = angle;
    UpdateOpenings();
}

} // namespace pipes

using namespace pipes;

namespace {

// (d + 1) % 4 + 1 maps 1 to 3, 2 to 4, 3 to 1 and 4 to 2: the opposite side when the directions
// are numbered 1 to 4 in turning order.
Direction opposite(Direction d) { return Direction((int(d) + 1) % 4 + 1); }

// Where `to` lies from `from`: columns first, then rows.
Direction directionTo(const TPipeCell& from, const TPipeCell& to)
{
    // For cells that are not in line, the column difference decides; the same cell gives dBottom.
    if (to.GridX > from.GridX)
        return dRight;
    if (to.GridX < from.GridX)
        return dLeft;
    return to.GridY < from.GridY ? dTop : dBottom;
}

bool sideBySide(const TPipeCell& a, const TPipeCell& b)
{
    return (a.GridY == b.GridY && std::abs(a.GridX - b.GridX) == 1)
           || (a.GridX == b.GridX && std::abs(a.GridY - b.GridY) == 1);
}

// The shape that joins the sides `p` and `n`.
void shapeBetween(TPipeCell& cell, Direction p, Direction n)
{
    // The two sides may come in either order. Two equal sides, such as dTop twice from the
    // defaults, match no pair and get a horizontal straight pipe.
    const auto is = [&](Direction a, Direction b) { return (p == a && n == b) || (p == b && n == a); };
    if (is(dLeft, dRight))
        cell.setShape(ptStraight, poHorizontal);
    else if (is(dTop, dBottom))
        cell.setShape(ptStraight, poVertical);
    else if (is(dTop, dRight))
        cell.setShape(ptCorner, poTopRight);
    else if (is(dRight, dBottom))
        cell.setShape(ptCorner, poRightBottom);
    else if (is(dBottom, dLeft))
        cell.setShape(ptCorner, poBottomLeft);
    else if (is(dLeft, dTop))
        cell.setShape(ptCorner, poLeftTop);
    else
        cell.setShape(ptStraight, poHorizontal);
}

// The solver tries the sides of a cell in this order.
constexpr Direction kSolverOrder[] = {dLeft, dRight, dTop, dBottom};
// The solver gives up after this many cells: a quick answer for the usual
// level. A level that stays unsolved within it is generated again and then
// searched deeper (paths that zig-zag through a dense block of keys need
// more), and only then does the shortest path stand in. Every stage is
// bounded, so a level is always ready, and always solvable.
constexpr int kSolverLimit = 50;
constexpr int kDeepSolverLimit = 4000;
constexpr int kValidationAttempts = 3;
constexpr int kGenerationTries = 3;

} // namespace

PipeGameRules::PipeGameRules(platform::RandomSource& random) : random_(random)
{
    // The cells are filled row by row, each showing its own QWERTY character; neighbours are
    // linked only once every cell is placed.
    for (int y = 0; y < GridHeight; ++y)
        for (int x = 0; x < GridWidth; ++x) {
            Cell& c = cells_[size_t(y * GridWidth + x)];
            c.KeyChar = QwertyAt(x, y);
            c.GridX = x;
            c.GridY = y;
            c.DisplayChar = QString(c.KeyChar);
            c.reset();
        }
    LinkNeighbours();
}

void PipeGameRules::traceLine(const QString& line) const
{
    if (trace)
        trace(line);
}

void PipeGameRules::setLabels(const std::array<QString, CellCount>& plain, const std::array<QString, CellCount>& shifted)
{
    // Plain labels replace the shown characters, and shifted labels become counterclockwise keys.
    plain_ = plain;
    shifted_ = shifted;
    labelled_ = true;
    BuildLayoutMapping();
}

void PipeGameRules::BuildLayoutMapping()
{
    // The map is rebuilt from nothing on every call.
    FCustomToQwerty.clear();
    shiftedChars_.clear();
    QSet<QChar> plainChars;
    for (int i = 0; i < CellCount; ++i) {
        Cell& c = cells_[size_t(i)];
        // Without labels, each cell shows its QWERTY character in lower case.
        const QString label = labelled_ ? plain_[size_t(i)] : QString(c.KeyChar).toLower();
        c.DisplayChar = label.isEmpty() ? QString(c.KeyChar) : label;
        if (labelled_ && label.isEmpty())
            continue;   // nothing typed there reaches this cell
        const QChar typed = c.DisplayChar.at(0);
        // The first cell to claim a character keeps it, so a duplicate label reaches the earliest
        // cell in row-major order.
        for (const QChar k : {typed, typed.toUpper(), typed.toLower()})
            if (!FCustomToQwerty.contains(k))
                FCustomToQwerty.insert(k, c.KeyChar);
        plainChars.insert(typed);
    }
    for (int i = 0; labelled_ && i < CellCount; ++i) {
        const QString s = shifted_[size_t(i)];
        if (s.isEmpty())
            continue;
        const QChar k = s.at(0);
        // A shifted character that is also some cell's plain label stays a plain, clockwise key
        // and is never a counterclockwise one.
        if (!plainChars.contains(k)) {
            shiftedChars_.insert(k);
            if (!FCustomToQwerty.contains(k))
                FCustomToQwerty.insert(k, cells_[size_t(i)].KeyChar);
        }
    }
}

QChar PipeGameRules::MapCustomToQwerty(QChar k) const
{
    // The exact character is looked up first, then its upper case.
    if (auto it = FCustomToQwerty.constFind(k); it != FCustomToQwerty.constEnd())
        return *it;
    if (auto it = FCustomToQwerty.constFind(k.toUpper()); it != FCustomToQwerty.constEnd())
        return *it;
    // A character the layout types on none of the grid's keys is no cell's:
    // falling back to its own QWERTY place would turn a cell the learner
    // did not press.
    return QChar();
}

PipeGameRules::Cell* PipeGameRules::GetCellForKey(QChar k)
{
    if (k.isNull())
        return nullptr;
    // A linear search using sameKey, so letters are found in either case.
    for (Cell& c : cells_)
        if (sameKey(c.KeyChar, k))
            return &c;
    return nullptr;
}

PipeGameRules::Cell* PipeGameRules::GetCellAtGrid(int x, int y)
{
    if (x < 0 || y < 0 || x >= GridWidth || y >= GridHeight)
        return nullptr;
    return &cells_[size_t(y * GridWidth + x)];
}

bool PipeGameRules::isLevelKey(QChar k) const
{
    return std::any_of(LevelKeys.begin(), LevelKeys.end(), [k](QChar l) { return sameKey(l, k); });
}

// EndCell is null when there are no level keys or when the last key has no cell on the grid.
PipeGameRules::Cell* PipeGameRules::EndCell() { return LevelKeys.isEmpty() ? nullptr : GetCellForKey(LevelKeys.back()); }

void PipeGameRules::LinkNeighbours()
{
    for (Cell& c : cells_) {
        c.CellOnLeft = GetCellAtGrid(c.GridX - 1, c.GridY);
        c.CellOnRight = GetCellAtGrid(c.GridX + 1, c.GridY);
        c.CellOnTop = GetCellAtGrid(c.GridX, c.GridY - 1);
        c.CellOnBottom = GetCellAtGrid(c.GridX, c.GridY + 1);
    }
}

void PipeGameRules::CreateLevel(bool decoys)
{
    for (Cell& c : cells_) {
        c.reset();
        // Only cells whose key is on the path are active; the decoys further down are the
        // exception.
        c.IsActive = isLevelKey(c.KeyChar);
    }
    for (Cell& c : cells_) {
        if (!c.IsActive)
            continue;
        // This is the position of the cell's key in the path; with a repeated key, the first
        // occurrence counts.
        const qsizetype at = std::find_if(LevelKeys.begin(), LevelKeys.end(), [&](QChar k) { return sameKey(k, c.KeyChar); })
                             - LevelKeys.begin();
        Cell* prev = at > 0 ? GetCellForKey(LevelKeys[at - 1]) : nullptr;
        Cell* next = at + 1 < LevelKeys.size() ? GetCellForKey(LevelKeys[at + 1]) : nullptr;
        // The first cell of the path has no previous cell and the last has no next one, so the
        // feed above and the drain to the right take their places.
        const Direction p = prev ? directionTo(c, *prev) : dTop;     // the water comes from above
        const Direction n = next ? directionTo(c, *next) : dRight;   // and leaves to the right
        bool present[5] = {};
        int pathNeighbours = 0;
        for (const Direction d : {dTop, dRight, dBottom, dLeft}) {
            const Cell* nb = c.neighbour(d);
            present[d] = nb && isLevelKey(nb->KeyChar);
            pathNeighbours += present[d];
        }
        // A cell with at most two path neighbours gets the exact pipe joining its previous and
        // next cells; with three or four it becomes a T junction.
        if (pathNeighbours < 3) {
            shapeBetween(c, p, n);
            continue;
        }
        // Closed towards the first missing path neighbour.
        int angle = 0;
        // Example: with the top missing, angle 180 closes the top. With all four present, angle 0
        // closes the bottom.
        if (!present[dTop])
            angle = 180;
        else if (!present[dRight])
            angle = 270;
        else if (!present[dBottom])
            angle = 0;
        else if (!present[dLeft])
            angle = 90;
        c.setShape(ptTJunction, poHorizontal, angle);
    }
    for (Cell& c : cells_)
        if (!c.IsActive)
            c.setShape(random_.random(2) == 0 ? ptStraight : ptCorner, TPipeOrientation(random_.random(6)));
    // From level 2 on, each inactive cell becomes an active decoy when random(100) falls below 2 ×
    // level + 10; at level 5 that is below 20.
    if (decoys && CurrentLevel >= 2) {
        for (Cell& c : cells_) {
            if (c.IsActive || random_.random(100) >= 2 * CurrentLevel + 10)
                continue;
            c.IsActive = true;
            switch (random_.random(3)) {
            case 0: c.setShape(ptStraight, random_.random(2) == 0 ? poHorizontal : poVertical); break;
            case 1: c.setShape(ptCorner, TPipeOrientation(poTopRight + random_.random(4))); break;
            default: c.setShape(ptTJunction, poHorizontal, random_.random(4) * 90); break;
            }
        }
    }
    BuildLayoutMapping();
}

bool PipeGameRules::RepairGaps()
{
    // For each pair of consecutive keys whose cells do not touch, one off-path cell touching both
    // is sought. The candidates are a's right, bottom and top neighbours, then b's left neighbour.
    // That cell's key is inserted between the two keys, and the scan starts over. A bridge becomes
    // a level key and cannot be chosen again, so the loop ends. A gap that no single cell can join
    // stays as it is.
    bool inserted = false;
    bool again = true;
    while (again) {
        again = false;
        for (qsizetype i = 0; i + 1 < LevelKeys.size(); ++i) {
            Cell* a = GetCellForKey(LevelKeys[i]);
            Cell* b = GetCellForKey(LevelKeys[i + 1]);
            if (!a || !b || sideBySide(*a, *b))
                continue;
            Cell* bridge = nullptr;
            for (Cell* candidate : {a->CellOnRight, a->CellOnBottom, a->CellOnTop})
                if (candidate && (candidate == b || sideBySide(*candidate, *b))) {
                    bridge = candidate;
                    break;
                }
            if (!bridge && b->CellOnLeft && (b->CellOnLeft == a || sideBySide(*b->CellOnLeft, *a)))
                bridge = b->CellOnLeft;
            // A bridge that is already on the path is refused, so every key appears on the path
            // only once.
            if (!bridge || isLevelKey(bridge->KeyChar))
                continue;
            traceLine(QStringLiteral("bridge %1 between %2 and %3").arg(bridge->KeyChar, LevelKeys[i], LevelKeys[i + 1]));
            LevelKeys.insert(i + 1, bridge->KeyChar);
            ++bridges_;
            inserted = again = true;
            break;
        }
    }
    return inserted;
}

void PipeGameRules::clearWater()
{
    for (Cell& c : cells_) {
        c.HasWater = c.WaterPassed = c.IsLeaking = c.FlowChecked = false;
        c.WaterFlowProgress = 0;
    }
}

bool PipeGameRules::solve()
{
    // The visit count starts at zero for each search. Success also needs water to have passed the
    // end cell.
    clearWater();
    autosolves = 0;
    QString path;
    Cell* end = EndCell();
    return RecursiveWaterFlowAutoSolver(FirstCell, path) && end && end->WaterPassed;
}

bool PipeGameRules::RecursiveWaterFlowAutoSolver(Cell* cell, QString& path)
{
    // Depth-first search: each cell is tried in its four turns, and path holds the keys visited so
    // far so that none is entered twice.
    if (!cell || !cell->IsActive)
        return false;
    if (std::any_of(path.begin(), path.end(), [&](QChar k) { return sameKey(k, cell->KeyChar); }))
        return false;
    const bool first = path.isEmpty();
    path += cell->KeyChar;
    const auto accept = [&] {
        // The feed pipe pours in from above: the first cell must take it.
        return !first || cell->OpenToTop;
    };
    // The end cell only has to open to the right, and also to the top when it is the first cell.
    // Its four turns bring it back to its starting shape when none fits.
    if (cell == EndCell()) {
        for (int turn = 0; turn < 4; ++turn) {
            if (cell->OpenToRight && accept()) {
                cell->WaterPassed = true;
                return true;
            }
            cell->RotateClockwise();
        }
        path.chop(1);
        return false;
    }
    // The budget counts visits over the whole search, not per branch.
    if (++autosolves > solverLimit_) {
        path.chop(1);
        return false;
    }
    const TPipeOrientation orientation = cell->Orientation;
    const int angle = cell->RandomTileVariation;
    for (int turn = 0; turn < 4; ++turn) {
        if (accept())
            for (const Direction d : kSolverOrder) {
                Cell* nb = cell->neighbour(d);
                // A neighbour is entered only when both pipes face each other.
                if (cell->opens(d) && nb && nb->IsActive && nb->opens(opposite(d)) && RecursiveWaterFlowAutoSolver(nb, path)) {
                    cell->WaterPassed = true;
                    return true;
                }
            }
        cell->RotateClockwise();
    }
    // A failed branch puts the cell back as it was. On success the turns along the path stay, and
    // ValidateAndFixLevel records them as the solution.
    cell->setShape(cell->PipeType, orientation, angle);
    path.chop(1);
    return false;
}

bool PipeGameRules::ValidateAndFixLevel()
{
    autosolves = 0;
    // Bridges make the path longer, so the board is rebuilt for it.
    if (RepairGaps()) {
        CreateLevel(true);
        LinkNeighbours();
        FirstCell = GetCellForKey(LevelKeys.front());
    }
    bool passed = false;
    QList<Cell*> helpers;
    for (int attempt = 1; attempt <= kValidationAttempts && !passed; ++attempt) {
        passed = solve();
        traceLine(QStringLiteral("solver attempt %1: %2 (visits %3)")
                      .arg(attempt)
                      .arg(passed ? QStringLiteral("solvable") : QStringLiteral("not solvable"))
                      .arg(autosolves));
        if (passed || attempt == kValidationAttempts)
            break;
        // The first failed attempt allows up to 2 helpers and the second up to 4; the last attempt
        // adds none.
        const int wanted = 2 * attempt;
        int added = 0;
        // Each level key gets one try per attempt, beside a random side of its cell, and only an
        // inactive off-path cell can become a helper. Fewer than wanted may be added.
        for (const QChar key : std::as_const(LevelKeys)) {
            if (added >= wanted)
                break;
            Cell* c = GetCellForKey(key);
            static constexpr Direction order[] = {dLeft, dRight, dTop, dBottom};
            Cell* nb = c ? c->neighbour(order[random_.random(4)]) : nullptr;
            if (!nb || nb->IsActive || isLevelKey(nb->KeyChar))
                continue;
            // A helper is a corner in one of its own orientations, so that
            // it can always join two of its sides.
            nb->IsActive = true;
            nb->setShape(ptCorner, TPipeOrientation(poTopRight + random_.random(4)));
            helpers << nb;
            ++added;
            traceLine(QStringLiteral("helper %1").arg(nb->KeyChar));
        }
        // When no helper could be placed, another solve would meet the same board.
        if (added == 0)
            break;
    }
    // On success, solution_ stores every cell's orientation and angle as the solver left them. On
    // failure the helpers are made inactive again but keep their shapes.
    if (passed) {
        helpers_ += int(helpers.size());
        for (int i = 0; i < CellCount; ++i)
            solution_[size_t(i)] = {cells_[size_t(i)].Orientation, cells_[size_t(i)].RandomTileVariation};
    } else {
        for (Cell* h : std::as_const(helpers))
            h->IsActive = false;
    }
    clearWater();
    for (Cell& c : cells_)
        c.UpdateOpenings();
    if (passed) {
        Cell* end = EndCell();
        // passed implies the end cell exists. It is turned until it no longer opens to the right,
        // so the solved board does not drain before a key is pressed.
        for (int i = 0; i < 4 && end->OpenToRight; ++i)
            end->RotateClockwise();
        const int m = int(LevelKeys.size());
        // At most the last three keys are turned, and fewer on short paths. m = 10 gives v = 7
        // (keys 7 to 9); m = 4 gives v = 2 (keys 2 and 3).
        const int v = std::max(1, std::max(m - 3, int(std::lround(0.6 * m))));
        for (int i = v; i <= m - 1; ++i) {
            Cell* c = GetCellForKey(LevelKeys[i]);
            const int turns = 2 + random_.random(2);
            for (int t = 0; t < turns; ++t)
                c->RotateClockwise();
        }
    }
    return passed;
}

void PipeGameRules::fallBackToShortestPath()
{
    // The shortest way through the grid from the first key to the last: no
    // two of its cells touch except in turn, so its own shapes connect it
    // and the solver finds it.
    Cell* from = GetCellForKey(LevelKeys.front());
    Cell* to = EndCell();
    // came holds each reached cell's predecessor, with -1 for unreached cells. The start points to
    // itself, which ends the walk back.
    std::array<int, CellCount> came{};
    came.fill(-1);
    const auto index = [&](const Cell* c) { return int(c - cells_.data()); };
    QQueue<Cell*> queue;
    queue.enqueue(from);
    came[size_t(index(from))] = index(from);
    while (!queue.isEmpty()) {
        Cell* c = queue.dequeue();
        if (c == to)
            break;
        // This side order decides between paths of equal length.
        for (const Direction d : {dRight, dBottom, dTop, dLeft})
            if (Cell* nb = c->neighbour(d); nb && came[size_t(index(nb))] < 0) {
                came[size_t(index(nb))] = index(c);
                queue.enqueue(nb);
            }
    }
    QString keys;
    for (int i = index(to); ; i = came[size_t(i)]) {
        keys.prepend(cells_[size_t(i)].KeyChar);
        if (i == index(from))
            break;
    }
    // The path replaces the level's keys, and the board is rebuilt without decoys.
    LevelKeys = keys;
    CreateLevel(false);
    LinkNeighbours();
    FirstCell = from;
}

void PipeGameRules::InitializeLevel(int level, const QString& keys)
{
    CurrentLevel = level;
    WaterFlowSpeed = WaterFlowSpeedFor(level);
    GameWon = GameStarted = GameOver = false;
    FirstCell = LastCellPressed = nullptr;
    ActiveWaterCells.clear();
    clockSet_ = false;
    validated_ = fellBack_ = false;
    helpers_ = bridges_ = 0;
    // Empty keys take the level's built-in series.
    const QString path = keys.isEmpty() ? LevelKeysFor(level) : keys;
    // Two search depths with three generations each; every generation draws new random shapes,
    // decoys and helpers.
    for (const int limit : {kSolverLimit, kDeepSolverLimit}) {
        solverLimit_ = limit;
        for (int attempt = 1; attempt <= kGenerationTries && !validated_; ++attempt) {
            LevelKeys = path;
            CreateLevel(true);
            LinkNeighbours();
            FirstCell = GetCellForKey(LevelKeys.front());
            validated_ = ValidateAndFixLevel();
        }
        if (validated_)
            break;
        traceLine(QStringLiteral("no solvable board in %1 generations searching %2 cells").arg(kGenerationTries).arg(limit));
    }
    if (!validated_) {
        traceLine(QStringLiteral("the shortest path stands in"));
        fellBack_ = true;
        fallBackToShortestPath();
        validated_ = ValidateAndFixLevel();
    }
    // deepSearch_ records whether the deep budget was used; the budget then returns to the quick
    // one for later solves.
    deepSearch_ = solverLimit_ > kSolverLimit;
    solverLimit_ = kSolverLimit;
    // The solution was saved during validation, before the scramble.
    ScramblePipes();
    GameStarted = true;
    ActiveWaterCells.clear();
    if (FirstCell) {
        FirstCell->HasWater = FirstCell->WaterPassed = FirstCell->FlowChecked = FirstCell->IsLeaking = false;
        FirstCell->WaterFlowProgress = 0;
    }
    traceLine(QStringLiteral("level %1 keys \"%2\" speed %3 solver %4%5")
                  .arg(level)
                  .arg(LevelKeys)
                  .arg(WaterFlowSpeed)
                  .arg(validated_ ? QStringLiteral("accepts") : QStringLiteral("rejects"))
                  .arg(fellBack_ ? QStringLiteral(" (shortest path)") : QString()));
    if (trace) {
        for (const QString& line : boardText().split(u'\n'))
            traceLine(line);
        traceLine(QStringLiteral("solution \"%1\"").arg(SolutionKeys()));
    }
}

void PipeGameRules::ScramblePipes()
{
    for (Cell& c : cells_) {
        if (!c.IsActive)
            continue;
        const qsizetype at = std::find_if(LevelKeys.begin(), LevelKeys.end(), [&](QChar k) { return sameKey(k, c.KeyChar); })
                             - LevelKeys.begin();
        // The first two path keys keep their solved turns. Decoys and helpers are not on the path,
        // so find_if gives the path's size and they are skipped.
        if (at < 2 || at >= LevelKeys.size())
            continue;
        const int turns = random_.random(4);
        for (int t = 0; t < turns; ++t)
            c.RotateClockwise();
    }
}

QString PipeGameRules::boardText() const
{
    QStringList lines;
    for (const Cell& c : cells_) {
        if (!c.IsActive)
            continue;
        lines << QStringLiteral("cell %1 \"%2\" %3 %4 angle %5 active")
                     .arg(c.KeyChar)
                     .arg(c.DisplayChar, typeName(c.PipeType),
                          c.PipeType == ptTJunction ? QStringLiteral("-") : orientationName(c.Orientation))
                     .arg(c.RandomTileVariation);
    }
    return lines.join(u'\n');
}

QString PipeGameRules::SolutionKeys() const
{
    QString keys;
    for (int i = 0; i < CellCount; ++i) {
        // A copy is turned, so the board itself stays as it is.
        Cell probe = cells_[size_t(i)];
        if (!probe.IsActive)
            continue;
        const auto [orientation, angle] = solution_[size_t(i)];
        // Each turn still needed to reach the saved shape adds the cell's key once, so the string
        // lists clockwise presses that solve the board, up to four per cell.
        for (int turn = 0; turn < 4; ++turn) {
            const bool there = probe.PipeType == ptTJunction ? probe.RandomTileVariation == angle
                                                             : probe.Orientation == orientation;
            if (there)
                break;
            keys += probe.KeyChar;
            probe.RotateClockwise();
        }
    }
    return keys;
}

PipeGameRules::Pressed PipeGameRules::Press(QChar typed)
{
    Pressed pressed;
    // The typed character becomes its QWERTY key through the layout map; a character the map lacks
    // reaches no cell.
    Cell* c = GetCellForKey(MapCustomToQwerty(typed));
    if (!c)
        return pressed;
    pressed.cell = c;
    // A shifted label character turns the pipe back. Without labels, an upper-case letter does the
    // same.
    pressed.counterClockwise = shiftedChars_.contains(typed) || (typed.isUpper() && typed.toLower() != typed && !labelled_);
    LastCellPressed = c;
    // The pipe turns in every case; a point is given only for a dry path cell that is not leaking.
    if (!c->HasWater && !c->IsLeaking && isLevelKey(c->KeyChar))
        pressed.points = 1;
    if (pressed.counterClockwise)
        c->RotateCounterClockwise();
    else
        c->RotateClockwise();
    traceLine(QStringLiteral("rotate %1 %2 -> %3 points %4")
                  .arg(c->KeyChar)
                  .arg(pressed.counterClockwise ? QStringLiteral("ccw") : QStringLiteral("cw"),
                       c->PipeType == ptTJunction ? QString::number(c->RandomTileVariation) : orientationName(c->Orientation))
                  .arg(pressed.points));
    return pressed;
}

void PipeGameRules::SpeedUp()
{
    if (WaterFlowSpeed < kSpeedLimit)
        WaterFlowSpeed += 2;
}

void PipeGameRules::UpdateWaterFlow(quint32 nowMs)
{
    // dt is in seconds since the last call, capped at 0.1; the first call uses 0.1. The unsigned
    // difference survives the clock's wrap.
    const double dt = clockSet_ ? std::min(0.1, double(quint32(nowMs - FLastUpdateTime)) / 1000.0) : 0.1;
    // Water starts only when nothing is flowing and the first cell opens to the feed above.
    if (ActiveWaterCells.isEmpty() && FirstCell && FirstCell->OpenToTop) {
        FirstCell->HasWater = true;
        FirstCell->WaterFlowProgress = 0;
        ActiveWaterCells << FirstCell;
        traceLine(QStringLiteral("water enters %1").arg(FirstCell->KeyChar));
    }
    // Example: speed 4 with dt 0.1 gives 4 / 2 × 0.1 × 50 = 10, so a cell fills in about ten
    // frames.
    const int step = int(std::lround(WaterFlowSpeed / 2.0 * dt * 50));
    // The list is copied, so cells reached in this frame begin filling in the next one.
    const QList<Cell*> present = ActiveWaterCells;
    Cell* end = EndCell();
    for (Cell* c : present) {
        if (c->IsLeaking || c->FlowChecked)
            continue;
        c->WaterFlowProgress += step;
        // A cell counts as full once its progress passes 99.
        if (c->WaterFlowProgress <= 99)
            continue;
        c->WaterPassed = c->FlowChecked = true;
        int entered = 0;
        for (const Direction d : {dLeft, dRight, dTop, dBottom}) {
            // The first cell sends no water back up its feed.
            if (c == FirstCell && d == dTop)
                continue;
            Cell* nb = c->neighbour(d);
            // Water enters only active neighbours that face back and are still dry.
            if (!c->opens(d) || !nb || !nb->IsActive || !nb->opens(opposite(d)) || nb->HasWater)
                continue;
            nb->HasWater = true;
            nb->WaterFlowProgress = 0;
            ActiveWaterCells << nb;
            ++entered;
            traceLine(QStringLiteral("water %1 -> %2").arg(c->KeyChar, nb->KeyChar));
        }
        // A full cell that reached no new neighbour leaks, unless it is the end cell opening
        // right. A cell whose only open outlets are already wet counts as leaking too.
        if (entered == 0 && !(c == end && c->OpenToRight)) {
            c->IsLeaking = true;
            traceLine(QStringLiteral("leak at %1").arg(c->KeyChar));
        }
    }
    FLastUpdateTime = nowMs;
    clockSet_ = true;
}

bool PipeGameRules::checkWin()
{
    Cell* end = EndCell();
    // Winning needs water to have passed the end cell while it still opens to the right.
    if (!end || !end->WaterPassed || !end->OpenToRight)
        return false;
    GameWon = true;
    traceLine(QStringLiteral("level %1 won").arg(CurrentLevel));
    return true;
}

bool PipeGameRules::checkLeak()
{
    bool leaking = false, filling = false;
    for (const Cell* c : std::as_const(ActiveWaterCells)) {
        leaking = leaking || c->IsLeaking;
        filling = filling || (!c->IsLeaking && c->WaterFlowProgress < 100);
    }
    // The game is lost only when some cell leaks and no other wet cell is still filling.
    if (!leaking || filling)
        return false;
    GameOver = true;
    traceLine(QStringLiteral("level %1 lost: water leaks").arg(CurrentLevel));
    return true;
}

PipeGameRules::Step PipeGameRules::Frame(quint32 nowMs)
{
    // Once the game is decided, the water no longer moves and the stored outcome is returned.
    if (!GameStarted || GameWon || GameOver)
        return GameWon ? Step::Won : GameOver ? Step::Lost : Step::Running;
    UpdateWaterFlow(nowMs);
    if (checkWin())
        return Step::Won;
    if (checkLeak())
        return Step::Lost;
    return Step::Running;
}

} // namespace drill_run
