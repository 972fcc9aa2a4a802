/*
 * Builds a Markdown page by walking the registry once for components and once for data assets,
 * then printing the records that their fields led to. Records are gathered into one vector and one
 * set shared by both walks, so the records section has to come last. Defaults are not stored in
 * the field tables: they are read through slots of live instances and turned into text by
 * `FormatFieldValue`.
 */
#include "engine/content/field_reference.h"

#include <memory>
#include <set>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/content/field_format.h"

namespace engine {

namespace {

// Escapes each `|`, which would otherwise end the table cell: `a|b` becomes `a\|b`.
std::string Cell(std::string text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '|') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// Records reachable from a field type, in the order first seen.
void CollectRecords(const FieldType& type, std::vector<const RecordFieldType*>& records,
                    std::set<const FieldType*>& seen) {
  // A list gets no section itself; the search goes on to its element, so records inside nested
  // lists are found too.
  if (type.Kind() == FieldKind::List) {
    CollectRecords(static_cast<const ListFieldType&>(type).Element(), records, seen);
  } else if (type.Kind() == FieldKind::Record && seen.insert(&type).second) {
    // The insert succeeds only on the first visit, which prevents duplicates and also ends the
    // recursion for a record that holds a list of itself. Addresses are enough to identify types
    // because each C++ type has one instance.
    const auto& record = static_cast<const RecordFieldType&>(type);
    records.push_back(&record);
    for (const Field& field : record.Fields().All()) CollectRecords(field.Type(), records, seen);
  }
}

// Inserts `defaultText` as it stands, so the caller must have escaped it. A non-empty `from`
// follows the description, as in `Top speed (from Mover)`, or stands alone when there is no
// description.
void AppendRow(std::string& out, const Field& field, const std::string& defaultText, const std::string& from) {
  out += "| `" + field.Key() + "` | " + Cell(field.Type().Describe()) + " | " + defaultText + " | " +
         Cell(field.Doc()) + (from.empty() ? "" : (field.Doc().empty() ? "" : " ") + std::string("(from ") + from + ")") +
         " |\n";
}

std::string DefaultCell(const FieldType& type, const void* slot) {
  return slot ? "`" + Cell(FormatFieldValue(type, slot)) + "`" : "—";
}

void AppendType(std::string& out, const ContentType& type) {
  out += "### " + type.Name() + "\n\n";
  std::string about;
  if (type.Base()) about += "Derives from " + type.Base()->Name() + ". ";
  if (type.IsAbstract()) about += "Abstract: content uses a class derived from it. ";
  // Each sentence above ends in a space so that both can be joined; this cuts the last one.
  if (!about.empty()) out += about.substr(0, about.size() - 1) + "\n\n";
  if (type.AllFields().empty()) {
    out += "No fields.\n\n";
    return;
  }
  // Defaults come from a fresh instance, so they show what the constructor makes.
  std::unique_ptr<Component> component = type.CreateComponent();
  std::shared_ptr<DataAsset> asset = type.CreateDataAsset();
  out += "| field | type | default | description |\n| --- | --- | --- | --- |\n";
  for (const ContentType::BoundField& bound : type.AllFields()) {
    // Whichever instance exists supplies the slots; with neither, the slot is null and the default
    // shows as a dash. The slots point into the instance, so it has to outlive this loop.
    const void* slot = component ? type.Slot(bound, *component) : asset ? type.Slot(bound, *asset) : nullptr;
    AppendRow(out, *bound.field, DefaultCell(bound.field->Type(), slot),
              bound.declaredBy == &type ? std::string() : bound.declaredBy->Name());
  }
  out += "\n";
}

}  // namespace

std::string FieldReferenceMarkdown(const ComponentRegistry& registry) {
  std::string out =
      "# Component fields\n\n"
      "The content fields of every component and data-asset class the player knows, made from the\n"
      "field tables that the loader reads. Regenerate with `./run player fields > docs/component-fields.md`.\n"
      "Content formats are in [content-format.md](content-format.md).\n\n";
  std::vector<const RecordFieldType*> records;
  std::set<const FieldType*> seen;
  for (const ContentType::Category category : {ContentType::Category::Component, ContentType::Category::DataAsset}) {
    out += category == ContentType::Category::Component ? "## Components\n\n" : "## Data assets\n\n";
    bool any = false;
    for (const ContentType* type : registry.Types()) {
      if (type->GetCategory() != category) continue;
      any = true;
      AppendType(out, *type);
      for (const Field& field : type->OwnFields().All()) CollectRecords(field.Type(), records, seen);
    }
    if (!any) out += "None registered.\n\n";
  }
  out += "## Records\n\nPlain records nested in fields. A record starts as its constructor makes it; the stored values win.\n\n";
  if (records.empty()) out += "None used.\n\n";
  for (const RecordFieldType* record : records) {
    out += "### " + record->TypeName() + "\n\n";
    // Held until the loop ends, because the slots read below lie inside this object.
    const std::shared_ptr<const void> defaults = record->MakeDefault();
    out += "| field | type | default | description |\n| --- | --- | --- | --- |\n";
    for (const Field& field : record->Fields().All()) {
      AppendRow(out, field, DefaultCell(field.Type(), field.Access(defaults.get())), {});
    }
    out += "\n";
  }
  // Each section ends in a blank line, so the text ends in two newlines here; dropping one leaves
  // a single final newline.
  out.pop_back();
  return out;
}

}  // namespace engine
