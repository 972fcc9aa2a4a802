#pragma once

#include <string>
#include <vector>

#include "engine/content/asset.h"

namespace engine {

/// Base of data records that several objects share (an enemy kind, the pictures of an answer
/// item). A data asset class derives from this, declares its content fields like a component and
/// is registered with `ComponentRegistry::Register`; its file names the class and holds the values:
///
///   {"format": 1, "dataAsset": "ShooterEnemyAttribute", "fields": {"speed": 2.5}}
///
/// A data asset may refer to other assets and to object templates, never to scene objects.
class DataAsset : public Asset {
 public:
  AssetKind Kind() const override { return AssetKind::DataAsset; }

  /// Called once by the loader after it read the fields: checks what the field kinds cannot
  /// (names that must match, ordered keys) and derives what the class keeps. Each fault goes to
  /// `faults` and is reported as a content error of the file; the asset is still used.
  virtual void Prepare(std::vector<std::string>& faults) { (void)faults; }

 protected:
  DataAsset() = default;
};

}  // namespace engine
