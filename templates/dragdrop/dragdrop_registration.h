#pragma once

namespace engine {
class ComponentRegistry;
}

namespace DragAndDrop {

/// Registers the drag-and-drop core and the bucket template.
void RegisterDragDropComponents(engine::ComponentRegistry& registry);

}  // namespace DragAndDrop
