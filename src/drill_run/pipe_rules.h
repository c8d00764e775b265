#pragma once
// The rules of the pipe game, apart from any drawing. The 40 keys of the
// four main rows are a 10 x 4 grid of pipe cells; a level is a path of keys
// whose pipes are turned out of place. The learner turns them by pressing
// their keys while the water, starting from a feed pipe above the first
// cell, advances cell by cell; it wins when the water leaves the last cell
// to the right and loses when all water has leaked.
//
// Every level is generated from its fixed key path with the seeded random
// generator, repaired (bridge cells, helper pipes) and checked by a solver
// before play; a level the generator cannot make solvable falls back to a
// board of the shortest path, which the solver always accepts.
#include <QChar>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace platform {
class RandomSource;
}

namespace drill_run {

namespace pipes {

enum TPipeType { ptStraight = 0, ptCorner = 1, ptTJunction = 2 };
enum TPipeOrientation { poHorizontal = 0, poVertical = 1, poTopRight = 2, poRightBottom = 3, poBottomLeft = 4, poLeftTop = 5 };
// Directions as the path compares cells: 1 top, 2 right, 3 bottom, 4 left.
enum Direction { dTop = 1, dRight = 2, dBottom = 3, dLeft = 4 };

constexpr int GridWidth = 10, GridHeight = 4, CellCount = GridWidth * GridHeight;
// The highest speed Space reaches from below.
constexpr int kSpeedLimit = 12;
constexpr int kSlowSpeed = 2;

// The QWERTY character of the key at (x, y): the cells' own names.
QChar QwertyAt(int x, int y);
// The PC scan code of the key at (x, y).
int ScanCodeAt(int x, int y);
// The key path of a level (1 and above).
QString LevelKeysFor(int level);
int WaterFlowSpeedFor(int level);
QString typeName(int type);
QString orientationName(int orientation);

struct TPipeCell {
    QChar KeyChar;
    TPipeType PipeType = ptStraight;
    TPipeOrientation Orientation = poHorizontal;
    bool HasWater = false;
    bool IsActive = true;
    bool WaterPassed = false;
    int GridX = 0, GridY = 0;
    int RandomTileVariation = 0;    // a T-junction's angle: 0, 90, 180, 270
    int WaterFlowProgress = 0;
    bool IsLeaking = false;
    bool FlowChecked = false;
    QString DisplayChar;
    TPipeCell* CellOnLeft = nullptr;
    TPipeCell* CellOnRight = nullptr;
    TPipeCell* CellOnTop = nullptr;
    TPipeCell* CellOnBottom = nullptr;
    bool OpenToLeft = false, OpenToRight = false, OpenToTop = false, OpenToBottom = false;

    void UpdateOpenings();
    void RotateClockwise();
    void RotateCounterClockwise();
    bool opens(Direction d) const;
    TPipeCell* neighbour(Direction d) const;
    // Tile 0 straight, 1 corner, 3 T-junction; the angle it is drawn at.
    int TileIndex() const;
    int Angle() const;
    // A new cell: an active horizontal straight pipe, angle 0, no water.
    void reset();
    void setShape(TPipeType type, TPipeOrientation orientation, int angle = 0);
};

// Whether `key` names the cell's key (a-z without case).
bool sameKey(QChar a, QChar b);

} // namespace pipes

class PipeGameRules {
public:
    using Cell = pipes::TPipeCell;

    explicit PipeGameRules(platform::RandomSource& random);
    PipeGameRules(const PipeGameRules&) = delete;
    PipeGameRules& operator=(const PipeGameRules&) = delete;

    // Told what the game does: the level made, the solver's verdict, every
    // rotation and the water's progress.
    std::function<void(const QString&)> trace;

    // What the learner's layout types on each key (grid order; empty: the
    // key types nothing there, or only as a dead key). `shifted`: with Shift.
    void setLabels(const std::array<QString, pipes::CellCount>& plain,
                   const std::array<QString, pipes::CellCount>& shifted);

    // A new level from its key path; `keys` replaces the path (tests).
    void InitializeLevel(int level, const QString& keys = QString());

    enum class Step { Running, Won, Lost };
    // One water step at `nowMs` (the drill's tick count).
    Step Frame(quint32 nowMs);
    // Sets the moment the water counts from (the game starts or resumes).
    void StartClock(quint32 nowMs) { FLastUpdateTime = nowMs; clockSet_ = true; }

    struct Pressed {
        Cell* cell = nullptr;       // the cell turned; none: the key is no cell's
        int points = 0;
        bool counterClockwise = false;
    };
    // A key typed on the learner's layout.
    Pressed Press(QChar typed);
    // Space: faster while below the limit. Backspace: back to the slow speed.
    void SpeedUp();
    void SlowDown() { WaterFlowSpeed = pipes::kSlowSpeed; }

    // The solver from `cell` with the keys visited so far.
    bool RecursiveWaterFlowAutoSolver(Cell* cell, QString& path);

    QChar MapCustomToQwerty(QChar k) const;
    Cell* GetCellForKey(QChar k);
    Cell* GetCellAtGrid(int x, int y);
    const Cell& cell(int index) const { return cells_[size_t(index)]; }
    Cell* EndCell();
    const Cell* EndCell() const { return const_cast<PipeGameRules*>(this)->EndCell(); }
    bool isLevelKey(QChar k) const;
    // Points for the level just won.
    int WinPoints() const { return int(LevelKeys.size()) * CurrentLevel * 3; }

    // The rotations that turn the board into the solver's solution: the key
    // of each cell to press, clockwise, in grid order.
    QString SolutionKeys() const;
    bool validated() const { return validated_; }
    bool fellBack() const { return fellBack_; }
    // The level needed the deeper search.
    bool searchedDeep() const { return deepSearch_; }
    int helpersAdded() const { return helpers_; }
    int bridgesAdded() const { return bridges_; }
    QString boardText() const;

    int CurrentLevel = 1;
    bool GameWon = false, GameStarted = false, GameOver = false;
    QString LevelKeys;
    int autosolves = 0;
    int WaterFlowSpeed = 2;
    Cell* FirstCell = nullptr;
    Cell* LastCellPressed = nullptr;
    QList<Cell*> ActiveWaterCells;
    quint32 FLastUpdateTime = 0;

private:
    void CreateLevel(bool decoys);
    void LinkNeighbours();
    void BuildLayoutMapping();
    bool RepairGaps();
    bool ValidateAndFixLevel();
    bool solve();
    void ScramblePipes();
    void clearWater();
    void fallBackToShortestPath();
    void traceLine(const QString& line) const;
    void UpdateWaterFlow(quint32 nowMs);
    bool checkWin();
    bool checkLeak();

    platform::RandomSource& random_;
    std::array<Cell, pipes::CellCount> cells_{};
    std::array<QString, pipes::CellCount> plain_{}, shifted_{};
    QHash<QChar, QChar> FCustomToQwerty;
    QSet<QChar> shiftedChars_;
    bool labelled_ = false;
    // The solver's solution, for every cell: orientation and angle.
    std::array<std::pair<int, int>, pipes::CellCount> solution_{};
    bool validated_ = false, fellBack_ = false, clockSet_ = false, deepSearch_ = false;
    int solverLimit_ = 50;
    int helpers_ = 0, bridges_ = 0;
};

} // namespace drill_run
