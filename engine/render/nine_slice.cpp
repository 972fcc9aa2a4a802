/*
 * Cuts one axis of a bordered image into matching element and pixel positions.
 */
#include "engine/render/nine_slice.h"

namespace engine {

SliceAxis SliceAlong(float start, float length, float spriteLength, float before, float after, float unitsPerPixel) {
  float first = before * unitsPerPixel;
  float last = after * unitsPerPixel;
  // With borders of 30 and 10 units on a length of 20, shrink is 0.5 and they become 15 and 5.
  if (first + last > length && first + last > 0) {
    const float shrink = length / (first + last);
    first *= shrink;
    last *= shrink;
  }
  return {{start, start + first, start + length - last, start + length},
          {0, before, spriteLength - after, spriteLength}};
}

}  // namespace engine
