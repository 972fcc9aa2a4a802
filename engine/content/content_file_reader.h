#pragma once

// Internal to the content layer.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/content/json_document.h"
#include "engine/content/reference_resolver.h"
#include "engine/content/value_reader.h"

namespace engine {

class Component;
class ContentType;
class SceneObject;

/// Reads one content file (a scene, an object template or a data asset) into engine objects.
class ContentFileReader final : public TemplateSource {
 public:
  /// `file` is the file's normal path inside the bundle.
  ContentFileReader(ContentLoader& loader, std::string file);
  ContentFileReader(const ContentFileReader&) = delete;
  ContentFileReader& operator=(const ContentFileReader&) = delete;
  ~ContentFileReader();

  /// Reads and parses the file, or the text given; false with `error` set (not reported).
  bool Open(std::string& error);
  bool OpenText(std::string_view text, std::string& error);

  /// The parsed file as a scene; faults are reported, a null scene when it is not a scene at all.
  SceneContent ReadScene();
  /// The parsed file as an object template or a data asset file; null with `error` set when it
  /// is not one. Faults inside are reported.
  std::shared_ptr<const ObjectTemplate> ReadTemplate(std::string& error);
  std::shared_ptr<const DataAsset> ReadDataAsset(std::string& error);

  std::shared_ptr<const ObjectTemplate> LocalTemplate(std::string_view name, std::string& error) override;

 private:
  struct LocalTemplateEntry {
    std::string name;
    simdjson::dom::element json;
    enum class State { NotBuilt, Building, Built } state = State::NotBuilt;
    std::shared_ptr<const ObjectTemplate> result;
  };

  /// False with `error` set when "format" is not this player's.
  bool CheckFormat(simdjson::dom::element value, std::string& error) const;
  /// Builds an object (which must be a JSON object) and its subtree into one of: the roots of
  /// `scene`, the children of `parent`, or `detached`.
  SceneObject* BuildObject(simdjson::dom::element json, int scope, Scene* scene, SceneObject* parent,
                           std::unique_ptr<SceneObject>* detached);
  void ReadTransform(simdjson::dom::element json, SceneObject& object, const ValueSite& site);
  void ReadComponent(simdjson::dom::element json, SceneObject& object, const ValueSite& site, std::size_t index);
  /// Reads "fields" into a Component or DataAsset of `type`.
  template <class Instance>
  void ReadFields(const ContentType& type, Instance& instance, simdjson::dom::element fields, const ValueSite& site);
  /// The registered class of this name; remembers the last few, as a file uses few classes.
  const ContentType* FindType(std::string_view name);
  void ReadId(simdjson::dom::element value, ReferenceResolver::Target target, const ValueSite& site,
              std::string_view field);
  void Error(const ValueSite& site, std::string_view field, std::string message) {
    m_values.Error(site, field, std::move(message));
  }

  ContentLoader& m_loader;
  std::string m_file;
  std::unique_ptr<JsonDocument> m_document;  // borrowed from the loader for the reader's life
  ReferenceResolver m_references;
  ValueReader m_values;
  std::vector<LocalTemplateEntry> m_locals;
  static constexpr std::size_t kRecentTypes = 4;
  const ContentType* m_recentTypes[kRecentTypes] = {};
  std::size_t m_nextRecent = 0;
};

}  // namespace engine
