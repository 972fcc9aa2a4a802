#include "engine/core/random_source.h"

#include <stdexcept>
#include <string>

namespace engine {

RandomSource::RandomSource(std::uint64_t seed) : m_engine(seed) {}

void RandomSource::Seed(std::uint64_t seed) { m_engine.seed(seed); }

int RandomSource::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) {
    throw std::out_of_range("random range [" + std::to_string(minInclusive) + ", " + std::to_string(maxExclusive) +
                            ") is empty");
  }
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Draws below 2^64 mod span are rejected, so the accepted draws cover every residue equally often.
  const std::uint64_t threshold = (std::uint64_t{0} - span) % span;
  std::uint64_t draw = m_engine();
  while (draw < threshold) draw = m_engine();
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float RandomSource::Range(float min, float maxInclusive) {
  // 24 random bits spread over [0, 1] with both ends reachable.
  const double t = static_cast<double>(m_engine() >> 40) / static_cast<double>((std::uint64_t{1} << 24) - 1);
  const double low = min < maxInclusive ? min : maxInclusive;
  const double high = min < maxInclusive ? maxInclusive : min;
  const auto value = static_cast<float>(static_cast<double>(min) + (static_cast<double>(maxInclusive) - min) * t);
  // Rounding to float may step one unit past a bound.
  if (value < low) return static_cast<float>(low);
  if (value > high) return static_cast<float>(high);
  return value;
}

float RandomSource::Value() {
  return static_cast<float>(static_cast<double>(m_engine() >> 40) / static_cast<double>(std::uint64_t{1} << 24));
}

}  // namespace engine
