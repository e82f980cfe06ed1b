/*
 * Answers text lookups from two tables that are filled together, so a change of language needs no
 * reload.
 */
#include "game/localisation/LocalisationSystem.h"

#include "engine/core/Log.h"
#include "game/localisation/LocalizationCSVLoader.h"

namespace game {

void LocalisationSystem::Init() {
  LocalizationCSVLoader loader;
  loader.LoadCSV("localisation");
  localisedEN = loader.GetDictionaryValues("en");
  localisedES = loader.GetDictionaryValues("es");
  // Set even when loading left the tables empty, so a missing resource is read and reported once,
  // not on every lookup.
  isInit = true;
  engine::Log::Info("LocalisationSystem initialised. Language: " + LanguageName(language));
}

std::string LocalisationSystem::GetLocalisedValue(const std::string& key) {
  if (!isInit) Init();
  // Stays null for a language value outside these two, and the key itself is then returned.
  const std::unordered_map<std::string, std::string>* table = nullptr;
  if (language == Language::English) table = &localisedEN;
  if (language == Language::Spanish) table = &localisedES;
  if (table)
    if (auto it = table->find(key); it != table->end()) return it->second;
  return key;
}

std::string LocalisationSystem::LanguageName(Language language) {
  switch (language) {
    case Language::English: return "English";
    case Language::Spanish: return "Spanish";
  }
  return std::to_string(static_cast<std::int32_t>(language));
}

void LocalisationSystem::Reset() {
  localisedEN.clear();
  localisedES.clear();
  isInit = false;
}

}  // namespace game
