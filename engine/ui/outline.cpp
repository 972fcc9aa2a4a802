/*
 * Binds the outline's settings to their content names, so that content can replace the defaults.
 */
#include "engine/ui/outline.h"

namespace engine {

FieldList<Outline> Outline::ContentFields() {
  return {{"effectColor", &Outline::effectColor},
          {"effectDistance", &Outline::effectDistance, "canvas units"},
          {"useGraphicAlpha", &Outline::useGraphicAlpha}};
}

}  // namespace engine
