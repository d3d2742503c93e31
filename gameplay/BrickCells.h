// The level's bricks by the grid cell they stand in, so that a ball looks at the few bricks
// around it rather than the whole list. The field builds it afresh before the balls move and
// whenever a hit moves a brick or spawns new ones; a brick destroyed meanwhile stays listed
// (the ball passes over the dead anyway).
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "gameplay/FieldGeometry.h"
#include "gameplay/LevelFile.h"

class TBlock;

class TBrickCells {
 public:
  // Every alive brick after the wall pieces, by its cell.
  void Index(const std::vector<TBlock>& bricks);
  // The listed bricks standing in the window's cells, and those standing outside the grid, in
  // list order (the order in which a ball meets them), into `near`.
  void Near(const CellWindow& window, std::vector<std::size_t>& near) const;

 private:
  // Bricks of cell c are entries_[first_[c] .. first_[c + 1]), cells row by row; a brick standing
  // outside the grid is kept apart.
  std::array<std::size_t, kLevelCells + 1> first_{};
  std::vector<std::size_t> entries_;
  std::vector<std::size_t> outside_;
};
