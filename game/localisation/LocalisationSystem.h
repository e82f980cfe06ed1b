#pragma once
// LocalisationSystem: the display language (the text tables come with the localisation work).
#include <cstdint>

namespace game {

class LocalisationSystem {
 public:
  enum class Language : std::int32_t { English = 0, Spanish = 1 };

  /// The current display language for the whole process; set from the device at start-up.
  static inline Language language = Language::Spanish;
};

}  // namespace game
