#pragma once

namespace engine {

/// One axis of a sliced image: where its three pieces (border, middle, border) start and end, in
/// the element's units and in pixels of the sprite's rectangle.
struct SliceAxis {
  float at[4];     // element units, from `start` to `start + length`
  float pixel[4];  // sprite pixels, from 0 to the sprite's length
};

/// Cuts an axis of `length` element units showing `spriteLength` pixels whose first `before` and
/// last `after` pixels keep their size (`unitsPerPixel` element units each). Borders that do not
/// fit the element shrink in proportion, so the middle piece is then empty.
SliceAxis SliceAlong(float start, float length, float spriteLength, float before, float after, float unitsPerPixel);

}  // namespace engine
