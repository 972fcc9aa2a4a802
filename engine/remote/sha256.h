#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Incremental SHA-256.
class Sha256 {
 public:
  Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  ~Sha256();

  void Update(const void* data, std::size_t size);
  void Update(std::string_view text) { Update(text.data(), text.size()); }
  /// The digest as 64 lower-case hex digits; the hasher starts over afterwards.
  std::string HexDigest();

  /// The digest of `text` in one call.
  static std::string Of(std::string_view text);

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace engine
