/*
 * Plays a bucket stage through in memory, depth first, to tell whether it can be won and whether
 * accepted drops can still get stuck. `Run` starts with nothing placed; `CanWin` tries each
 * unplaced item in each bucket through `Drop` and recurses until `IsWon` holds or no drop is left.
 * `m_seen` keeps each position's answer, so a position reached in different orders is worked out
 * once, and `m_parent` lets `Path` retrace the drops to the first dead end.
 */
#include "templates/dragdrop/bucket_stage_search.h"

#include <map>
#include <optional>

namespace DragAndDropBucket {

namespace {

// A position: where each item is (-1: still to place) and each quota record's charge. A bucket's
// fill follows from the items in it.
struct Position {
  std::vector<int> placedIn;
  // Part of the key because the order of drops can matter: with records of 2 and 3 for one type,
  // dropping 2 then 1 charges (2, 1), but 1 then 2 charges (3, 0), as a record closes only at
  // exactly its value.
  std::vector<std::vector<int>> charged;  // per bucket, per quota record

  friend bool operator<(const Position& a, const Position& b) {
    if (a.placedIn != b.placedIn) return a.placedIn < b.placedIn;
    return a.charged < b.charged;
  }
};

class Search {
 public:
  Search(const StageModel& stage, std::size_t limit) : m_stage(stage), m_limit(limit) {}

  StageVerdict Run() {
    Position start;
    start.placedIn.assign(m_stage.items.size(), -1);
    for (const auto& bucket : m_stage.buckets) start.charged.emplace_back(bucket.quotas.size(), 0);
    const std::optional<bool> winnable = CanWin(start);
    StageVerdict verdict;
    // A search cut short proves nothing, so this verdict goes before a dead end that may already
    // be noted.
    if (!winnable) {
      verdict.kind = StageVerdict::Kind::TooLarge;
    } else if (!*winnable) {
      verdict.kind = StageVerdict::Kind::Unwinnable;
    } else if (m_deadEnd) {
      // An unwinnable stage gets stuck too, so it is ruled out first; a dead end here means that
      // another order wins.
      verdict.kind = StageVerdict::Kind::DeadEnd;
      verdict.placements = Path(*m_deadEnd);
      for (std::size_t i = 0; i < m_stage.items.size(); ++i) {
        if (m_deadEnd->placedIn[i] < 0) verdict.leftOver.push_back(m_stage.items[i].name);
      }
    }
    return verdict;
  }

 private:
  int Fill(const Position& position, std::size_t bucket) const {
    int fill = 0;
    for (std::size_t i = 0; i < m_stage.items.size(); ++i) {
      if (position.placedIn[i] == static_cast<int>(bucket)) fill += m_stage.items[i].value;
    }
    return fill;
  }

  bool IsFull(const Position& position, std::size_t bucket) const {
    // Only a placement fills a bucket: an empty one is never full, whatever its capacity.
    bool any = false;
    for (int in : position.placedIn) any = any || in == static_cast<int>(bucket);
    return any && Fill(position, bucket) == m_stage.buckets[bucket].capacity;
  }

  bool IsWon(const Position& position) const {
    // Without buckets the loop below would find nothing unfilled and call the stage won.
    if (m_stage.countBySpace && !m_stage.buckets.empty()) {
      bool all = true;
      for (std::size_t b = 0; b < m_stage.buckets.size(); ++b) all = all && IsFull(position, b);
      if (all) return true;
    }
    if (m_stage.countByItem) {
      bool all = true;
      for (int in : position.placedIn) all = all && in >= 0;
      if (all) return true;
    }
    return false;
  }

  // The position after dropping item `i` into bucket `b`, or none when the bucket refuses it.
  std::optional<Position> Drop(const Position& position, std::size_t i, std::size_t b) const {
    const StageModel::Item& item = m_stage.items[i];
    const StageModel::Bucket& bucket = m_stage.buckets[b];
    if (IsFull(position, b)) return std::nullopt;
    int record = -1;
    for (std::size_t r = 0; r < bucket.quotas.size(); ++r) {
      if (bucket.quotas[r].first == item.type && position.charged[b][r] != bucket.quotas[r].second) {
        record = static_cast<int>(r);
        break;
      }
    }
    if (record < 0 && !bucket.quotas.empty()) return std::nullopt;
    if (Fill(position, b) + item.value > bucket.capacity) return std::nullopt;
    Position next = position;
    next.placedIn[i] = static_cast<int>(b);
    if (record >= 0) next.charged[b][static_cast<std::size_t>(record)] += item.value;
    return next;
  }

  // Whether the stage can still be won from `position`; none once the search grew too large.
  // Notes the first reachable dead end on the way.
  std::optional<bool> CanWin(const Position& position) {
    if (const auto known = m_seen.find(position); known != m_seen.end()) return known->second;
    if (m_seen.size() >= m_limit) return std::nullopt;
    // This placeholder is never read as an answer, since each drop places one more item and no
    // position can lead back to itself. It does count towards the limit.
    m_seen.emplace(position, false);
    if (IsWon(position)) {
      m_seen[position] = true;
      return true;
    }
    bool win = false;
    bool anyMove = false;
    for (std::size_t i = 0; i < m_stage.items.size(); ++i) {
      if (position.placedIn[i] >= 0) continue;
      for (std::size_t b = 0; b < m_stage.buckets.size(); ++b) {
        const std::optional<Position> next = Drop(position, i, b);
        if (!next) continue;
        anyMove = true;
        // The first way in is kept. The start gets no entry, and that ends the walk in `Path`.
        if (!m_parent.count(*next)) m_parent.emplace(*next, std::make_pair(position, std::make_pair(i, b)));
        const std::optional<bool> nextWin = CanWin(*next);
        if (!nextWin) return std::nullopt;
        // A win does not stop the loops, because the other drops may still lead to a dead end.
        win = win || *nextWin;
      }
    }
    // Noting only positions without a move is enough: the items run out, so play from a lost
    // position ends in one of these.
    if (!anyMove && !m_deadEnd) m_deadEnd = position;
    m_seen[position] = win;
    return win;
  }

  std::vector<std::pair<std::string, std::string>> Path(Position position) const {
    std::vector<std::pair<std::string, std::string>> path;
    for (auto step = m_parent.find(position); step != m_parent.end(); step = m_parent.find(position)) {
      const auto [item, bucket] = step->second.second;
      path.insert(path.begin(), {m_stage.items[item].name, m_stage.buckets[bucket].name});
      position = step->second.first;
    }
    return path;
  }

  // Held by reference, so the stage must outlive the search.
  const StageModel& m_stage;
  std::size_t m_limit;
  std::map<Position, bool> m_seen;
  std::map<Position, std::pair<Position, std::pair<std::size_t, std::size_t>>> m_parent;
  std::optional<Position> m_deadEnd;
};

}  // namespace

StageVerdict SearchStage(const StageModel& stage, std::size_t positionLimit) { return Search(stage, positionLimit).Run(); }

}  // namespace DragAndDropBucket
