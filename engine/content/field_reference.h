#pragma once

#include <string>

namespace engine {

class ComponentRegistry;

/// The field reference for authors, in Markdown: every registered component and data-asset class
/// (in registration order) and every record they use, each with its fields' keys, types, defaults
/// and descriptions. Made from the same field tables that the loader reads.
std::string FieldReferenceMarkdown(const ComponentRegistry& registry);

}  // namespace engine
