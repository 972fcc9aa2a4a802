/*
 * Runs SliceAlong on a table of cases, checking the four cut positions along one axis and the
 * picture pixels at the inner cuts.
 */
#include "engine/render/nine_slice.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NineSlice, BordersKeepTheirSizeAndShrinkOnlyWhenTheyDoNotFit) {
  struct Row {
    const char* what;
    float length, before, after, unitsPerPixel;
    float at[4];
  };
  // In the first row the borders take 10 * 2 = 20 and 20 * 2 = 40. In the last they want 60 of 30,
  // so both halve to 10 and 20.
  const Row rows[] = {
      {"borders at their size, the middle stretched", 300, 10, 20, 2, {5, 25, 265, 305}},
      {"no border: one stretched piece", 300, 0, 0, 2, {5, 5, 305, 305}},
      {"borders wider than the element shrink in proportion", 30, 10, 20, 2, {5, 15, 15, 35}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const SliceAxis axis = SliceAlong(5, row.length, 64, row.before, row.after, row.unitsPerPixel);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(axis.at[i], row.at[i]) << i;
    EXPECT_FLOAT_EQ(axis.pixel[1], row.before);
    EXPECT_FLOAT_EQ(axis.pixel[2], 64 - row.after);
  }
}

}  // namespace
}  // namespace engine
