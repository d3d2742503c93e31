// The engine's tables of objects by handle: handles never come back, walking goes in creation
// order, and an object stays put (a pointer to it holds) while others are added and erased.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/engine_scene.h"

namespace {

TEST(HandleTable, KeepsCreationOrderAndItsObjectsInPlace) {
  rt::HandleTable<std::string> table;
  const iHandle first = table.add("first");
  const iHandle second = table.add("second");
  std::string* kept = table.find(second);
  for (int i = 0; i < 100; ++i) table.add("more");
  table.erase(first);
  EXPECT_EQ(table.find(second), kept) << "moved by the others";
  EXPECT_EQ(table.find(first), nullptr);
  table.erase(first);  // twice is nothing
  const iHandle third = table.add("third");
  EXPECT_GT(third, second) << "a handle is never given twice";
  EXPECT_EQ(table.find(0), nullptr);
  EXPECT_EQ(table.find(third + 1), nullptr);

  std::vector<iHandle> walked;
  for (const auto& [handle, name] : table) {
    if (name != "more") walked.push_back(handle);
  }
  EXPECT_EQ(walked, (std::vector<iHandle>{second, third}));
  EXPECT_EQ(table.size(), 102u);
  table.clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_GT(table.add("after"), third);
}

}  // namespace
