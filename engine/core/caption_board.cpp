/*
 * Keeps one entry for each source that shows a text and picks the most recently started one. Show
 * prunes and appends, Hide removes by source, and Current only filters, so an entry past its end
 * may stay stored until a later Show without being returned.
 */
#include "engine/core/caption_board.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

CaptionBoard& CaptionBoard::Of(World& world) { return world.State<CaptionBoard>(); }

void CaptionBoard::Show(Component& source, std::string text, double end) {
  const double now = source.GetWorld().GetTime().time;
  // Ended sounds and gone sources are dropped here, so the board holds one entry a source at most.
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                 [&](const Entry& e) { return !e.source || e.source.Get() == &source || e.end <= now; }),
                  m_entries.end());
  if (text.empty()) return;
  // The counter gives a source that shows again a fresh place: with A at 1 and B at 2, showing A
  // again makes it 3 and A is displayed.
  m_entries.push_back({Ref<Component>(source), std::move(text), end, ++m_starts});
}

void CaptionBoard::Hide(const Component& source) {
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.source.Get() == &source; }),
                  m_entries.end());
}

const std::string& CaptionBoard::Current(double now) const {
  static const std::string kNone;
  const Entry* shown = nullptr;
  for (const Entry& entry : m_entries) {
    if (entry.source && entry.end > now && (!shown || entry.started > shown->started)) shown = &entry;
  }
  return shown ? shown->text : kNone;
}

}  // namespace engine
