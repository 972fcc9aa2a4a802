#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

namespace DragAndDropBucket {

/// Checks a scene that holds a `BucketGameManager` against what the bucket template relies on:
/// each stage's "Item" and "Space" with the parts of every item and bucket, the timer, pop-up
/// and counter objects its flags ask for, saved active (errors), and whether every stage can be won
/// whatever order the child drops in (warnings: a reachable dead end, a stage no order wins, a
/// stage too large to prove). Scenes without a bucket game manager are left alone.
void CheckBucketContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues);

}  // namespace DragAndDropBucket
