#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace DragAndDropBucket {

/// A bucket stage as the validator sees it: what a child can drop where, and how it is won.
struct StageModel {
  struct Item {
    std::string name;
    std::string type;
    int value = 0;
  };
  struct Bucket {
    std::string name;
    int capacity = 0;                                  // maximumItem
    std::vector<std::pair<std::string, int>> quotas;   // allowedItems in list order: type, maxValue
  };
  std::vector<Item> items;
  std::vector<Bucket> buckets;
  bool countBySpace = false;
  bool countByItem = false;
};

/// What the search over a child's placements found.
struct StageVerdict {
  enum class Kind {
    Winnable,    // every reachable position can still be won
    DeadEnd,     // some order of right drops leaves the stage unwinnable
    Unwinnable,  // no order of drops wins it
    TooLarge,    // more positions than the search looks at; nothing is proven
  };
  Kind kind = Kind::Winnable;
  /// For a dead end: the placements (item, bucket) that lead there, in order.
  std::vector<std::pair<std::string, std::string>> placements;
  /// For a dead end: the items still unplaced there.
  std::vector<std::string> leftOver;
};

/// Searches every order in which the child can place the stage's items, with the template's own
/// rules: a bucket takes an item when a quota record of its type is open (or it has none) and
/// the item fits its capacity; a quota record is charged only on acceptance and closes at exactly
/// its value; a bucket is full, and closed, at exactly its capacity; a stage is won when every
/// bucket is full (`countBySpace`) or every item placed (`countByItem`). Refused drops change
/// nothing, so only placements are moves. Looks at no more than `positionLimit` positions.
StageVerdict SearchStage(const StageModel& stage, std::size_t positionLimit = 200000);

}  // namespace DragAndDropBucket
