// Preference file: any file must load (its values) or leave the store empty with a load error,
// and the store must then save a file that loads again with the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/preference_store.h"
#include "fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::ScratchFolder scratch("preference_file_fuzzer");
  scratch.Clear();
  const auto file = scratch.Write("prefs.json", std::string_view(reinterpret_cast<const char*>(data), size));
  engine::PreferenceStore store(file);
  const bool loaded = store.LoadError().empty();
  store.SetString("score_key", "{\"score\":30}");
  store.SetInt("falseCount_key", 3);
  if (!store.Save().empty()) std::abort();
  const engine::PreferenceStore reopened(file);
  if (!reopened.LoadError().empty()) std::abort();
  if (reopened.GetString("score_key") != "{\"score\":30}" || reopened.GetInt("falseCount_key") != 3) std::abort();
  if (!loaded) return 0;
  // A file that loaded keeps its values through the save (spot check: "GameStatus").
  if (reopened.GetString("GameStatus") != store.GetString("GameStatus")) std::abort();
  return 0;
}
