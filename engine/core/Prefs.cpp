/*
 * Keeps integer preferences in one in-memory map and writes the whole map to its file after a
 * change. Open must run first: it sets the file and fills the map through Parse, and until then
 * Save returns early and values live in memory only. Reads touch just the map. A failed write is
 * logged and not thrown, so the new value still holds for this run.
 */
#include "engine/core/Prefs.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Store {
  std::map<std::string, int> values;
  std::filesystem::path file;
  bool keepFile = false;  // the file could not be read: never write over it
};

Store& S() {
  static Store s;
  return s;
}

void Save() {
  auto& s = S();
  // A data folder that takes no files was reported once at start.
  if (s.file.empty() || s.keepFile || !Files::DataFolderProblem().empty()) return;
  try {
    Files::WriteAtomic(s.file, Prefs::Write(s.values));
  } catch (const std::exception& e) {
    Log::Error(std::string("Preferences not saved: ") + e.what());
  }
}

}  // namespace

int Prefs::GetInt(const std::string& key, int fallback) {
  auto& v = S().values;
  auto it = v.find(key);
  return it == v.end() ? fallback : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
  S().values[key] = value;
  Save();
}

bool Prefs::HasKey(const std::string& key) { return S().values.count(key) > 0; }

void Prefs::DeleteKey(const std::string& key) {
  // Erasing an absent key changes nothing, so the file is not rewritten.
  if (S().values.erase(key) > 0) Save();
}

void Prefs::DeleteAll() {
  S().values.clear();
  Save();
}

std::optional<std::map<std::string, int>> Prefs::Parse(std::string_view text, std::string& problem) {
  if (text.size() > MAX_BYTES) {
    problem = "larger than " + Files::SizeText(MAX_BYTES);
    return std::nullopt;
  }
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    problem = e.what();
    return std::nullopt;
  }
  if (!j.is_object()) {
    problem = "not an object";
    return std::nullopt;
  }
  std::map<std::string, int> values;
  for (auto& [k, v] : j.items()) {
    // One bad value rejects the whole text, so the caller gets all the preferences or none. A
    // value such as 1.0 parses as a float and fails here too.
    if (!v.is_number_integer()) {
      problem = "value of '" + k + "' is not an integer";
      return std::nullopt;
    }
    // The parser stores non-negative integers as unsigned. They need their own test:
    // 18446744073709551615 read as int64_t would become -1 and pass the range check.
    if (v.is_number_unsigned() ? v.get<std::uint64_t>() > INT32_MAX
                               : (v.get<std::int64_t>() < INT32_MIN || v.get<std::int64_t>() > INT32_MAX)) {
      problem = "value of '" + k + "' is out of range";
      return std::nullopt;
    }
    values[k] = static_cast<int>(v.get<std::int64_t>());
  }
  return values;
}

std::string Prefs::Write(const std::map<std::string, int>& values) {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values) j[k] = v;
  return j.dump(2) + "\n";
}

void Prefs::Open(const std::filesystem::path& file) {
  auto& s = S();
  s.values.clear();
  s.file = file;
  s.keepFile = false;
  FileRead read = Files::Read(file, MAX_BYTES);
  // The path is already set and keepFile is false, so the first change creates the file.
  if (read.problem == FileRead::Problem::Missing) return;
  if (read.problem == FileRead::Problem::Unreadable) {
    s.keepFile = true;
    Log::Warning("Preferences file " + file.string() + " cannot be read (" + read.reason +
                 "); it is left as it is and preferences are not saved this run");
    return;
  }
  // Holds the read error when there are no bytes; otherwise Parse replaces it on failure.
  std::string problem = read.reason;
  if (read.bytes) {
    if (auto values = Parse(*read.bytes, problem)) {
      s.values = std::move(*values);
      return;
    }
  }
  std::string why;
  auto aside = Files::MoveAside(file, &why);
  // Without a moved copy, the next Save would overwrite the only one, so keepFile blocks saving.
  if (aside.empty()) {
    s.keepFile = true;
    Log::Warning("Preferences file " + file.string() + " could not be read (" + problem + ") nor moved aside (" + why +
                 "); it is left as it is and preferences are not saved this run");
    return;
  }
  Log::Warning("Preferences file " + file.string() + " could not be read (" + problem + "); kept as " + aside.string() +
               ", starting with fresh preferences");
}

const std::filesystem::path& Prefs::File() { return S().file; }

}  // namespace engine
