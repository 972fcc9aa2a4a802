/*
 * Hashes bytes fed in pieces through one OpenSSL digest context that each hasher owns, and writes
 * the result as lower-case hex. The constructor and HexDigest both leave the context started, so a
 * hasher can take new data right after giving a digest. An OpenSSL call that fails throws.
 */
#include "engine/remote/sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace engine {

struct Sha256::State {
  EVP_MD_CTX* context = nullptr;
};

namespace {

void Begin(EVP_MD_CTX* context) {
  if (EVP_DigestInit_ex(context, EVP_sha256(), nullptr) != 1) throw std::runtime_error("SHA-256: cannot start a digest");
}

}  // namespace

Sha256::Sha256() : m_state(std::make_unique<State>()) {
  m_state->context = EVP_MD_CTX_new();
  if (m_state->context == nullptr) throw std::bad_alloc();
  Begin(m_state->context);
}

Sha256::~Sha256() { EVP_MD_CTX_free(m_state->context); }

void Sha256::Update(const void* data, std::size_t size) {
  if (size > 0 && EVP_DigestUpdate(m_state->context, data, size) != 1) throw std::runtime_error("SHA-256: update failed");
}

std::string Sha256::HexDigest() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(m_state->context, digest, &length) != 1) throw std::runtime_error("SHA-256: final failed");
  // A finished context takes no more data until it is started again.
  Begin(m_state->context);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half of the byte first: 0x3a becomes "3a".
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0x0f]);
  }
  return hex;
}

std::string Sha256::Of(std::string_view text) {
  Sha256 hasher;
  hasher.Update(text);
  return hasher.HexDigest();
}

}  // namespace engine
