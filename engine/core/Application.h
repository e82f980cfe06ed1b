#pragma once
// Application: facts about the running application and a few actions on it.
#include <functional>
#include <string>

#include "engine/core/DateTime.h"

namespace engine {

/// Languages the system may report (ISO 639-1 codes are mapped onto these).
enum class SystemLanguage {
  Unknown, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian,
  Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian,
  SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
};

class Application {
 public:
  /// The application's version, e.g. "0.6.0" (one-digit dotted parts).
  static std::string Version();
  /// The device's language: --lang, else LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
  static SystemLanguage GetSystemLanguage();
  /// Overrides the system language with a code such as "es" or "ca_ES" (--lang). Empty clears.
  static void SetLanguageOverride(const std::string& code);
  /// Maps a locale code ("pt_BR.UTF-8", "eu", "es:en") to a language.
  static SystemLanguage LanguageFromCode(const std::string& code);
  /// The local date and time.
  static DateTime Now();
  /// Opens an http or https address in the system's browser, without a shell. Other schemes and
  /// malformed addresses are refused (false).
  static bool OpenURL(const std::string& url);
  /// Replaces what OpenURL does once the address is accepted (tests). Empty restores the default.
  static void SetUrlOpener(std::function<void(const std::string&)> opener);
  /// Asks the application to quit after the current frame.
  static void Quit();
  /// True for addresses OpenURL accepts.
  static bool IsOpenableUrl(const std::string& url);
};

}  // namespace engine
