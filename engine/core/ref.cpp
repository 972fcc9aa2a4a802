/*
 * Holds the per-thread redirection that copied `Ref`s consult, and the throw that `Deref` ends in
 * when the target is gone.
 */
#include "engine/core/ref.h"

#include "engine/core/engine_errors.h"
#include "engine/core/type_name.h"

namespace engine::detail {

thread_local CopyRemap* t_copyRemap = nullptr;

void ThrowMissingReference(const std::type_info& type) {
  throw MissingReferenceError("The object of type '" + TypeNameOf(type) +
                              "' has been destroyed or was never set, but it is still being accessed.");
}

}  // namespace engine::detail
