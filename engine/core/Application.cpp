/*
 * Answers questions about the process and its surroundings through static functions, and passes
 * actions on to SDL or the running engine. Two function-local statics hold the state that callers
 * can change: a language code consulted before the environment, and a URL handler consulted before
 * SDL. Neither is locked, so setting one must not overlap with its use on another thread.
 */
#include "engine/core/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Built on first use, so it works even when called during the static initialisation of another
// file.
std::string& Override() {
  static std::string code;
  return code;
}

std::function<void(const std::string&)>& Opener() {
  static std::function<void(const std::string&)> fn;
  return fn;
}

}  // namespace

std::string Application::Version() { return RAGWING_VERSION; }

// Only the part before the first separator counts: "pt_BR.UTF-8" is looked up as "pt" and "es:en"
// as "es". "C.UTF-8" becomes "c", which is not in the table and gives Unknown, as does an empty
// code.
SystemLanguage Application::LanguageFromCode(const std::string& code) {
  std::string c;
  for (char ch : code) {
    if (ch == '_' || ch == '-' || ch == '.' || ch == '@' || ch == ':') break;
    c += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  // Keys must be lower case to match the folded code. Several codes may share a language, as "nb",
  // "nn" and "no" do.
  static const std::map<std::string, SystemLanguage> codes = {
      {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
      {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
      {"zh", SystemLanguage::Chinese},   {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
      {"nl", SystemLanguage::Dutch},     {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},
      {"fo", SystemLanguage::Faroese},   {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},
      {"de", SystemLanguage::German},    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},
      {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic},  {"id", SystemLanguage::Indonesian},
      {"it", SystemLanguage::Italian},   {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
      {"lv", SystemLanguage::Latvian},   {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian},
      {"nn", SystemLanguage::Norwegian}, {"no", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},
      {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},  {"ru", SystemLanguage::Russian},
      {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
      {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian},
      {"es", SystemLanguage::Spanish},   {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},
      {"tr", SystemLanguage::Turkish},   {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
  };
  auto it = codes.find(c);
  return it == codes.end() ? SystemLanguage::Unknown : it->second;
}

SystemLanguage Application::GetSystemLanguage() {
  // An override that maps to no language gives Unknown; the environment is not tried after it.
  if (!Override().empty()) return LanguageFromCode(Override());
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // The first variable that is set and not empty decides, even if its code is unknown.
    // LANGUAGE="xx" with LANG="de_DE" gives Unknown, not German.
    if (v && *v) return LanguageFromCode(v);
  }
  return SystemLanguage::Unknown;
}

void Application::SetLanguageOverride(const std::string& code) { Override() = code; }

DateTime Application::Now() { return DateTime::Now(); }

bool Application::IsOpenableUrl(const std::string& url) {
  auto lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  if (!scheme || url.size() > 2048) return false;
  std::size_t hostStart = url.find("://") + 3;
  if (hostStart >= url.size() || url[hostStart] == '/') return false;
  // Reading bytes as unsigned lets UTF-8 bytes from 0x80 up pass; as negative chars they would
  // count as control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
  return true;
}

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("Refused to open the address " + url);
    return false;
  }
  // A replacement sees only accepted addresses, and its call counts as success whatever it does.
  if (Opener()) {
    Opener()(url);
    return true;
  }
  // SDL starts the platform's opener directly (no shell).
  return SDL_OpenURL(url.c_str()) == 0;
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { Opener() = std::move(opener); }

void Application::Quit() {
  // Without an engine there is nothing to stop, so the call does nothing.
  if (Engine::Exists()) Engine::Current().RequestQuit();
}

}  // namespace engine
