/*
 * Replays a space's own clip through the shared ReplayClip helper.
 */
#include "templates/dragdrop/drag_and_drop_space.h"

#include "templates/dragdrop/drag_and_drop_item.h"

namespace DragAndDrop {

float DragAndDropSpace::PlaySpaceAudio() { return ReplayClip(*AudioSourceComponent); }

}  // namespace DragAndDrop
