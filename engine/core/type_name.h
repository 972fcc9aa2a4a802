#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// Readable class name of a type without its namespaces ("BucketItem").
std::string TypeNameOf(const std::type_info& type);

}  // namespace engine
