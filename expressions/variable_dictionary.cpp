/*
 * Stores variables under lower-cased names and gives out pointers to their values. Set, Remove and
 * Find all lower-case the name first, so lookups ignore ASCII case. Adding or removing a name
 * advances generation, while changing a value does not.
 */
#include "expressions/variable_dictionary.h"

#include "expressions/character_classes.h"

#include <array>

namespace expressions {
namespace {

// Lower-cases short names in place on the stack; longer ones go through a string.
class LowerName {
 public:
  explicit LowerName(std::string_view name) {
    if (name.size() <= small.size()) {
      for (std::size_t i = 0; i < name.size(); ++i) small[i] = ToLowerAscii(name[i]);
      view = std::string_view(small.data(), name.size());
    } else {
      large = ToLowerCopy(name);
      view = large;
    }
  }
  std::string_view View() const { return view; }

 private:
  // The view points into this object's own storage, so a copy's view would still refer to the
  // original.
  std::array<char, 32> small{};
  std::string large;
  std::string_view view;
};

}  // namespace

// These keys bypass lower-casing and must be written in lower case.
VariableDictionary::VariableDictionary() {
  values.emplace("answer", 0.0);
  values.emplace("pi", 3.141592653589793);
  values.emplace("e", 2.718281828459045);
}

void VariableDictionary::Set(std::string_view name, double value) {
  // Writing in place keeps the address, so holders of the pointer see the new value.
  if (double* slot = Find(name)) {
    *slot = value;
    return;
  }
  values.emplace(ToLowerCopy(name), value);
  ++generation;
}

bool VariableDictionary::Remove(std::string_view name) {
  const LowerName lower(name);
  const auto it = values.find(lower.View());
  if (it == values.end()) return false;
  values.erase(it);
  // Pointers to the erased value are now invalid; the new generation lets their holders notice.
  ++generation;
  return true;
}

const double* VariableDictionary::Find(std::string_view name) const {
  const LowerName lower(name);
  const auto it = values.find(lower.View());
  return it == values.end() ? nullptr : &it->second;
}

double* VariableDictionary::Find(std::string_view name) {
  const LowerName lower(name);
  const auto it = values.find(lower.View());
  return it == values.end() ? nullptr : &it->second;
}

}  // namespace expressions
