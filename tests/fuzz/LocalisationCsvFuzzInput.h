#pragma once
// One input through the localisation table loader, shared by the libFuzzer target and the corpus
// test. Any text must give a table (maybe empty) whose entries come from the text's own rows.
#include <string>
#include <string_view>

#include "game/localisation/LocalizationCSVLoader.h"

namespace fuzz {

/// Builds the tables of `text` for "en", "es" and the empty code. Returns a description of a
/// broken property, or nullptr. Crashes, hangs and leaks are the sanitizers' to find.
inline const char* RunLocalisationCsvInput(std::string_view text) {
  game::LocalizationCSVLoader loader;
  loader.LoadText(std::string(text), "fuzz");
  std::size_t rows = 1;
  for (char c : text) rows += c == '\n';
  for (const char* code : {"en", "es", ""}) {
    auto table = loader.GetDictionaryValues(code);
    if (table.size() + 1 > rows) return "more entries than rows after the header";
    if (loader.GetDictionaryValues(code) != table) return "the same text gave two different tables";
    for (const auto& [key, value] : table) {
      for (std::string_view field : {std::string_view(key), std::string_view(value)}) {
        if (field.find('\n') != std::string_view::npos) return "an entry runs over a row's end";
        if (!field.empty() && (field.front() == ' ' || field.front() == '"' || field.back() == '"'))
          return "an entry kept what trimming removes";
        if (text.find(field) == std::string_view::npos) return "an entry that is not in the text";
      }
    }
  }
  return nullptr;
}

}  // namespace fuzz
