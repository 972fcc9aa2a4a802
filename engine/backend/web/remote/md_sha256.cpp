// SHA-256 for the WebAssembly build, from libmd (the native build uses OpenSSL, which is not
// built for the web).
#include "engine/remote/sha256.h"

#include <md/sha2.h>

namespace engine {

struct Sha256::State {
  SHA2_CTX context;
};

Sha256::Sha256() : m_state(std::make_unique<State>()) { SHA256Init(&m_state->context); }

Sha256::~Sha256() = default;

void Sha256::Update(const void* data, std::size_t size) {
  if (size > 0) SHA256Update(&m_state->context, static_cast<const std::uint8_t*>(data), size);
}

std::string Sha256::HexDigest() {
  std::uint8_t digest[SHA256_DIGEST_LENGTH];
  SHA256Final(digest, &m_state->context);
  SHA256Init(&m_state->context);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * SHA256_DIGEST_LENGTH);
  for (std::uint8_t byte : digest) {
    hex.push_back(kHex[byte >> 4]);
    hex.push_back(kHex[byte & 0x0f]);
  }
  return hex;
}

std::string Sha256::Of(std::string_view text) {
  Sha256 hasher;
  hasher.Update(text);
  return hasher.HexDigest();
}

}  // namespace engine
