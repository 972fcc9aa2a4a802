/*
 * Writes the template type to the preference store, from which InitializeGameAssestment reads it
 * back.
 */
#include "framework/record_game_template.h"

#include "engine/core/preference_store.h"

namespace framework {

void RecordGameTemplate::SetTemplateType(std::string_view templateType) { m_preferences.SetString(key, templateType); }

}  // namespace framework
