#pragma once
// LocalisationSystem: the display language and the text of every key in it. Both tables (English
// and Spanish) are built from the "localisation" resource on the first lookup and then kept.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

class LocalisationSystem {
 public:
  enum class Language : std::int32_t { English = 0, Spanish = 1 };

  /// The current display language for the whole process; set from the device at start-up.
  static inline Language language = Language::Spanish;
  /// The tables have been built.
  static inline bool isInit = false;

  /// Builds both tables from the "localisation" resource and logs the current language. A
  /// missing or broken resource leaves the tables empty (an error line says why).
  static void Init();
  /// The text of `key` (exact, case-sensitive) in the current language, or `key` itself when it
  /// has none. Builds the tables first when needed. Main thread only.
  static std::string GetLocalisedValue(const std::string& key);
  /// "English" or "Spanish" (the number for any other value).
  static std::string LanguageName(Language language);
  /// Forgets the tables, so the next lookup reads the resource again (tests).
  static void Reset();

 private:
  static inline std::unordered_map<std::string, std::string> localisedEN;
  static inline std::unordered_map<std::string, std::string> localisedES;
};

}  // namespace game
