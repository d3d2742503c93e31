/*
 * Keeps the alive non-wall bricks grouped by the grid cell they stand in, so that a lookup returns
 * only the bricks near one spot. Index must run before Near, and again whenever bricks move or
 * appear. Near joins the runs of the window's rows with the bricks standing outside the grid, then
 * sorts them back into list order.
 */
#include "gameplay/BrickCells.h"

#include <algorithm>

#include "gameplay/Brick.h"
#include "gameplay/LevelGrid.h"

namespace {

std::size_t CellOf(int row, int column) {
  // Rows and columns count from 1 and cells go row by row: row 2, column 3 is cell kLevelColumns +
  // 2.
  return static_cast<std::size_t>((row - 1) * kLevelColumns + (column - 1));
}

}  // namespace

void TBrickCells::Index(const std::vector<TBlock>& bricks) {
  // A counting sort: how many a cell holds, where each cell's run starts, then the bricks.
  std::array<std::size_t, kLevelCells> counts{};
  outside_.clear();
  // Starting at kWallPieces skips the wall pieces, so they are never indexed.
  for (std::size_t i = kWallPieces; i < bricks.size(); ++i) {
    const TBlock& brick = bricks[i];
    if (!brick.Alive) continue;
    if (TLevelGrid::Inside(brick.Row, brick.Column)) {
      ++counts[CellOf(brick.Row, brick.Column)];
    } else {
      outside_.push_back(i);
    }
  }
  // Prefix sums of the counts: first_[c] is where cell c's run starts, and first_[kLevelCells] is
  // the total.
  first_[0] = 0;
  for (std::size_t cell = 0; cell < kLevelCells; ++cell)
    first_[cell + 1] = first_[cell] + counts[cell];
  entries_.resize(first_[kLevelCells]);
  std::array<std::size_t, kLevelCells> next{};
  // A write cursor for each cell, starting at its run's start.
  std::copy(first_.begin(), first_.end() - 1, next.begin());
  for (std::size_t i = kWallPieces; i < bricks.size(); ++i) {
    const TBlock& brick = bricks[i];
    if (brick.Alive && TLevelGrid::Inside(brick.Row, brick.Column))
      entries_[next[CellOf(brick.Row, brick.Column)]++] = i;
  }
}

void TBrickCells::Near(const CellWindow& window, std::vector<std::size_t>& near) const {
  near.clear();
  // The window is clamped to the grid; a window wholly left or right of it gives an empty column
  // range, and no row is read.
  const int firstRow = std::max(window.firstRow, 1), lastRow = std::min(window.lastRow, kLevelRows);
  const int firstColumn = std::max(window.firstColumn, 1);
  const int lastColumn = std::min(window.lastColumn, kLevelColumns);
  for (int row = firstRow; row <= lastRow && firstColumn <= lastColumn; ++row) {
    // A row's cells in the window are one run of entries.
    const std::size_t from = first_[CellOf(row, firstColumn)];
    // Cells of one row are adjacent, so the run from the first to the last column is read in one
    // piece.
    const std::size_t to = first_[CellOf(row, lastColumn) + 1];
    near.insert(near.end(), entries_.begin() + static_cast<std::ptrdiff_t>(from),
                entries_.begin() + static_cast<std::ptrdiff_t>(to));
  }
  near.insert(near.end(), outside_.begin(), outside_.end());
  // Rows are appended one after another and outside bricks last, so sorting restores list order.
  std::sort(near.begin(), near.end());
}
