#pragma once
// The playfield builder: makes the lattice of cells when the game scene starts, lays the
// level's balls on it, creates every ball through one factory, answers cell and neighbour
// queries, switches the cells' colliders and scrolls the grid. One per game scene (a later
// duplicate removes itself); owned by its scene object. Main thread only.

#include "game/core/ItemColor.h"
#include "game/core/ItemKind.h"

#include "engine/core/Delegate.h"
#include "engine/core/Vector2.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/tasks/Task.h"

#include <map>
#include <string>
#include <vector>

class Ball;
class Square;

class creatorBall : public engine::Component {
public:
    static constexpr int columns = 11;         // lattice width
    static constexpr int rows = 70;            // rows that level maps address
    static constexpr int CreatedRows = rows + 1;
    static constexpr float CellWidth = 0.67f;  // lattice spacings, world units
    static constexpr float RowHeight = 0.58f;
    static constexpr int MeshLayer = 10;       // "Mesh": the cells
    static constexpr int RoundRowShift = 6;    // Round levels lay their map this far down

    // Raised once when the playfield is complete, then cleared.
    static inline std::vector<engine::Delegate<>> CreateOver;
    // The builder of the running scene; nullptr when there is none.
    [[nodiscard]] static creatorBall* Instance() { return instance.Get(); }

    // The cell at (row, col) with both clamped into the level's size and the lattice built so
    // far; nullptr only before any cell exists.
    [[nodiscard]] Square* GetSquare(int row, int col) const;
    // The cell and its neighbours within radius steps, each once, row order first.
    [[nodiscard]] std::vector<Square*> GetSquaresAround(const Square& cell, int radius) const;
    // The cells walked from `to` towards the clamped `from` (x column, y row), row-major.
    [[nodiscard]] std::vector<Square*> GetSquares(engine::Vector2 from, engine::Vector2 to, bool keepEmpty) const;
    void InitRanges(const Square& cell, int n);

    // A colour of the level drawn uniformly; BLUE when the level names none.
    [[nodiscard]] ItemColor GetRandomColor() const;
    // The plain colours of the balls resting on the board, each once, in first-seen order.
    [[nodiscard]] std::vector<ItemColor> BoardColors() const;
    [[nodiscard]] const ItemKind* GetItemKindByColor(ItemColor color) const;

    // Creates one ball under Meshes; nullptr when the ball template is missing.
    Ball* createBall(engine::Vector2 position, ItemColor color, bool newball, int row, const ItemKind* kind);

    void CreateMesh();
    void AddMesh();
    void LoadMap();
    void OffGridColliders();
    void EnableGridCollidersAroundSquare(const Square& cell);
    void MoveLevelDown();

    std::string ball_hd = "Game/Ball";        // template paths
    std::string theTemplate = "Game/Square";
    std::string ball;
    int lastRow = -1;
    float offsetStep = 0.33f;
    engine::ObjectHandle Meshes;               // "-Ball", the parent of every grid ball
    std::vector<engine::ComponentHandle<Square>> squares;  // cell (r, c) is element c + 11 r
    int maxCols = columns;
    int maxRows = rows;
    std::map<ItemColor, engine::Sprite> ballSprites;        // the picture of each colour
    std::vector<engine::Sprite> noRedBearSprites;           // pets of levels already won
    std::vector<engine::Sprite> RedBearSprites;             // pets of levels never won
    bool levelMoving = false;
    bool firstMove = true;
    int firstCol = 0;
    int lastCol = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::ComponentHandle<creatorBall> instance;

    [[nodiscard]] int UsableRows() const;
    [[nodiscard]] int UsableCols() const;
    [[nodiscard]] Square* CellAt(int row, int col) const;  // nullptr outside the lattice
    [[nodiscard]] float RowShift(int row) const { return row % 2 != 0 ? offsetStep : 0.0f; }
    void AddCellRow(int row);
    void ApplyKindLook(Ball& created, const ItemKind& kind);
    engine::Task MoveUpDownCor();
    engine::Task getBallsForMesh();
};
