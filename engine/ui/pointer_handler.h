#pragma once

#include <cstdint>

namespace engine {

/// The UI pointer events, as bits.
enum class UiEvent : std::uint32_t {
  None = 0,
  Down = 1u << 0,
  Up = 1u << 1,
  Click = 1u << 2,
  Enter = 1u << 3,
  Exit = 1u << 4,
  BeginDrag = 1u << 5,
  Drag = 1u << 6,
  EndDrag = 1u << 7,
  Drop = 1u << 8,
};
constexpr UiEvent operator|(UiEvent a, UiEvent b) {
  return static_cast<UiEvent>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool Has(UiEvent set, UiEvent event) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(event)) != 0;
}

/// Implemented, next to `Component`, by a component that takes UI pointer events: it names the
/// events whose hooks (`OnPointerDown`, `OnDrag`, ...) it overrides. The event system sends each
/// event to the nearest object, from the hit element up through its ancestors, that has a live
/// component handling it, and there to every such component in component order.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual UiEvent HandledUiEvents() const = 0;
};

}  // namespace engine
