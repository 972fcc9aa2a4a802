/*
 * Keeps the component's object alive across scene changes once started.
 */
#include "launcher/ui_camera.h"

#include "engine/core/world.h"

namespace launcher {

void UICamera::OnStart() { GetWorld().MarkPersistent(Object()); }

}  // namespace launcher
