// Catalog parser: any input must either give a catalog whose names and scene paths are safe and
// whose keys all resolve, or be refused with ContentError. A crash or another exception is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/remote/catalog.h"
#include "engine/remote/remote_errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const engine::Catalog catalog = engine::Catalog::Parse(text);
    for (const auto& bundle : catalog.Bundles()) {
      if (!engine::Catalog::IsValidBundleName(bundle.name) || bundle.sha256.size() != 64) std::abort();
    }
    for (const auto& key : catalog.Keys()) {
      if (!key.scene.empty() && !engine::Catalog::IsSafeRelativePath(key.scene)) std::abort();
      if (catalog.FindKey(key.key) == nullptr) std::abort();
      if (catalog.BundlesOf(key).empty()) std::abort();
    }
  } catch (const engine::ContentError&) {
  }
  return 0;
}
