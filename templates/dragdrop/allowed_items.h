#pragma once

#include <string>

#include "engine/content/field.h"

namespace DragAndDropBucket {

/// An item type a bucket takes and its quota, in item values. Several records may name the same
/// type; they are used in list order, each until its quota is met.
struct AllowedItems {
  std::string itemName;
  int maxValue = 0;
  int counter = 0;  // value of this type taken so far; not stored

  AllowedItems() = default;
  AllowedItems(std::string name, int max) : itemName(std::move(name)), maxValue(max) {}

  /// The quota is met exactly (an overshot quota does not count as met).
  bool countMaxAllowedItems() const { return maxValue == counter; }
  void addCounter(int value) { counter += value; }
  void resetCounter() { counter = 0; }

  static engine::FieldList<AllowedItems> ContentFields() {
    return {{"itemName", &AllowedItems::itemName, "an item type the bucket takes"},
            {"maxValue", &AllowedItems::maxValue, "the quota of that type, in item values"}};
  }
};

}  // namespace DragAndDropBucket
