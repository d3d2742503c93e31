// The bricks by cell: a ball near a cell is shown every live brick standing in the cells around
// it, in list order, whatever the bricks' order, sharing or position in the list.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/Brick.h"
#include "gameplay/BrickCells.h"

namespace {

struct Placed {
  int row, column;
  bool alive;
};

// Wall pieces first, as in the field, then the given bricks.
std::vector<TBlock> Bricks(const std::vector<Placed>& placed) {
  std::vector<TBlock> bricks(kWallPieces + placed.size());
  for (std::size_t i = 0; i < kWallPieces; ++i) bricks[i].Alive = true;  // never listed
  for (std::size_t i = 0; i < placed.size(); ++i) {
    TBlock& brick = bricks[kWallPieces + i];
    brick.Row = placed[i].row;
    brick.Column = placed[i].column;
    brick.Alive = placed[i].alive;
  }
  return bricks;
}

TEST(BrickCells, ListsTheLiveBricksInTheWindowInListOrder) {
  const std::vector<TBlock> bricks = Bricks({
      {5, 5, true},    // 10: inside
      {1, 1, true},    // 11: outside the window
      {6, 4, true},    // 12: inside
      {5, 5, true},    // 13: shares a cell with 10
      {7, 6, false},   // 14: destroyed
      {20, 20, true},  // 15: the grid's last cell, outside the window
      {0, 5, true},    // 16: above the grid (listed apart)
      {4, 6, true},    // 17: inside, on the window's edge
  });
  TBrickCells cells;
  cells.Index(bricks);
  std::vector<std::size_t> near;
  cells.Near({4, 6, 4, 8}, near);
  EXPECT_EQ(near, (std::vector<std::size_t>{10, 12, 13, 16, 17}))
      << "bricks off the grid are always offered; the ball checks their cell";
  cells.Near({18, 22, 18, 22}, near);
  EXPECT_EQ(near, (std::vector<std::size_t>{15, 16})) << "a window past the grid's edge";
  cells.Near({1, 0, 1, 0}, near);
  EXPECT_EQ(near, (std::vector<std::size_t>{16})) << "an empty window";
}

TEST(BrickCells, IndexingAfreshFollowsMovedAndDestroyedBricks) {
  std::vector<TBlock> bricks = Bricks({{5, 5, true}, {9, 9, true}});
  TBrickCells cells;
  cells.Index(bricks);
  bricks[kWallPieces].Column = 6;  // slid a cell right
  bricks[kWallPieces + 1].Alive = false;
  cells.Index(bricks);
  std::vector<std::size_t> near;
  cells.Near({6, 9, 5, 9}, near);
  EXPECT_EQ(near, (std::vector<std::size_t>{kWallPieces}));
  cells.Near({5, 5, 5, 5}, near);
  EXPECT_TRUE(near.empty());
}

}  // namespace
