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
};

Store& S() {
  static Store s;
  return s;
}

void Save() {
  auto& s = S();
  if (s.file.empty()) return;
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : s.values) j[k] = v;
  try {
    Files::WriteAtomic(s.file, j.dump(2) + "\n");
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
  if (S().values.erase(key) > 0) Save();
}

void Prefs::DeleteAll() {
  S().values.clear();
  Save();
}

void Prefs::Open(const std::filesystem::path& file) {
  auto& s = S();
  s.values.clear();
  s.file = file;
  auto text = Files::ReadAll(file);
  if (!text) return;
  std::string problem;
  try {
    auto j = nlohmann::json::parse(*text);
    if (!j.is_object()) {
      problem = "not an object";
    } else {
      for (auto& [k, v] : j.items()) {
        if (!v.is_number_integer()) {
          problem = "value of '" + k + "' is not an integer";
          break;
        }
        auto n = v.get<long long>();
        if (n < INT32_MIN || n > INT32_MAX) {
          problem = "value of '" + k + "' is out of range";
          break;
        }
        s.values[k] = static_cast<int>(n);
      }
    }
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (!problem.empty()) {
    s.values.clear();
    auto aside = Files::MoveAside(file);
    Log::Warning("Preferences file " + file.string() + " could not be read (" + problem + "); kept as " +
                 aside.string() + ", starting with fresh preferences");
  }
}

const std::filesystem::path& Prefs::File() { return S().file; }

}  // namespace engine
