// Zip unpacker: any archive must unpack inside its folder within the limits, or be refused with
// ContentError. A crash, a sanitizer report, another exception or a file outside the folder is a
// finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/remote/bundle_unpacker.h"
#include "engine/remote/remote_errors.h"
#include "fuzz/scratch_folder.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::ScratchFolder scratch("bundle_unpacker_fuzzer");
  scratch.Clear();
  const fs::path archive = scratch.Write("bundle.zip", std::string_view(reinterpret_cast<const char*>(data), size));
  engine::UnpackLimits limits;
  limits.maxBytes = 8u << 20;
  limits.maxEntries = 200;
  try {
    engine::BundleUnpacker::Unpack(archive, scratch.Path() / "out", limits);
  } catch (const engine::ContentError&) {
  }
  // Only the archive and the unpack folder may be there.
  for (const auto& entry : fs::directory_iterator(scratch.Path())) {
    const std::string name = entry.path().filename().string();
    if (name != "bundle.zip" && name != "out") std::abort();
  }
  return 0;
}
