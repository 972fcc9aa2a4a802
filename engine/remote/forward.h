/*
 * Declares the remote-content types by name, so headers that only refer to them need not include
 * their definitions.
 */
#pragma once

namespace engine {

class BundleInstaller;
class BundleUnpacker;
class Catalog;
class ContentCache;
class ContentError;
class ContentHandle;
class ContentLocation;
class ContentOperation;
class HttpFetcher;
class RemoteContent;
class Sha256;
struct CatalogBundle;
struct CatalogKey;
struct ContentProgress;
struct FetchLimits;
struct RemoteContentOptions;

}  // namespace engine
