#pragma once

#include <memory>
#include <string>

#include "engine/content/audio_clip.h"
#include "engine/content/data_asset.h"
#include "engine/content/field.h"
#include "engine/content/text_asset.h"
#include "engine/content/texture.h"
#include "engine/render/skeleton_data.h"

namespace shooter {

/// One kind of enemy, shared by the spawn pools that list it: a data asset file
/// `{"format": 1, "dataAsset": "ShooterEnemyAttribute", "fields": …}`.
class ShooterEnemyAttribute : public engine::DataAsset {
 public:
  std::string enemyName;
  bool isWrongEnemy = false;
  std::shared_ptr<const engine::SkeletonData> skeletonDataAsset;
  std::shared_ptr<const engine::Texture> materialAsset;  // carried with the skeleton, not read
  std::shared_ptr<const engine::TextAsset> atlasAsset;   // carried with the skeleton, not read
  std::shared_ptr<const engine::AudioClip> damageAudio;
  std::shared_ptr<const engine::AudioClip> explodeAudio;
  std::shared_ptr<const engine::AudioClip> shootAudio;
  std::string textValue;
  std::string skinValue;

  static engine::FieldList<ShooterEnemyAttribute> ContentFields() {
    using A = ShooterEnemyAttribute;
    return {{"enemyName", &A::enemyName, "the spawned enemy object's name"},
            {"isWrongEnemy", &A::isWrongEnemy, "a wrong answer"},
            {"skeletonDataAsset", &A::skeletonDataAsset, "its skeleton and animations"},
            {"materialAsset", &A::materialAsset},
            {"atlasAsset", &A::atlasAsset},
            {"damageAudio", &A::damageAudio, "played when a bullet hits it"},
            {"explodeAudio", &A::explodeAudio},
            {"shootAudio", &A::shootAudio},
            {"textValue", &A::textValue, "the label it holds up"},
            {"skinValue", &A::skinValue, "the skin shown; empty: the skeleton's own"}};
  }
};

}  // namespace shooter
