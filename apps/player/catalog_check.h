#pragma once

#include <filesystem>
#include <functional>

namespace engine {
class BundleValidator;
class ContentIssues;
}  // namespace engine

namespace player {

/// Checks a catalog file for `player validate` as the launcher would use it: its format, an entry
/// point by the launcher's rule, every local bundle present with the size and SHA-256 the catalog
/// gives (copied as the player copies it, into a temporary cache that is removed afterwards),
/// each key's scene inside its bundle, and then every content file of each bundle through a
/// validator that `makeValidator` sets up (its checks added). A remote bundle is not fetched; a
/// warning says so. Returns the number of files checked.
int CheckCatalog(const std::filesystem::path& catalog, engine::ContentIssues& issues,
                 const std::function<int(const std::filesystem::path& bundleRoot, engine::ContentIssues& issues)>& checkBundle);

}  // namespace player
