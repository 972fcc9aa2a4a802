/*
 * Makes the UI components known to a component registry in one pass. Classes with a UI base name
 * it as the second template argument, and that base is registered on an earlier line. The function
 * keeps no state of its own; everything goes into the registry passed in.
 */
#include "engine/ui/ui_registration.h"

#include "engine/content/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<RectTransform>();
  registry.Register<Canvas>();
  registry.Register<CanvasScaler>();
  registry.Register<CanvasGroup>();
  registry.Register<Graphic>();
  // Stays below Graphic, its base; a new graphic class belongs after that line too.
  registry.Register<Image, Graphic>();
  registry.Register<Text, Graphic>();
  registry.Register<Outline>();
  registry.Register<Selectable>();
  registry.Register<Button, Selectable>();
  registry.Register<Slider, Selectable>();
  registry.Register<ScrollView>();
  registry.Register<RectMask2D>();
  registry.Register<Mask>();
  registry.Register<EventSystem>();
}

}  // namespace engine
