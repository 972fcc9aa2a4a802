#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

/// Lights up a counting space while something touches this object (a child of the space): the
/// space's "FrontImage" and "BackImage" give way to their first children's highlighted sprites.
class DragDropCountingCollisionEvent : public engine::Component {
 protected:
  void OnStart() override;
  void OnContactBegin(engine::SceneObject& other) override;
  void OnContactEnd(engine::SceneObject& other) override;

 private:
  void Highlight(bool lit);

  engine::Ref<engine::SpriteRenderer> frontImage;
  engine::Ref<engine::SpriteRenderer> activeFrontImage;
  engine::Ref<engine::SpriteRenderer> backImage;
  engine::Ref<engine::SpriteRenderer> activeBackImage;
};
