/*
 * Lists a folder's level files in play order and loads each one, so a broken file becomes an entry
 * with an error text instead of stopping the rest. Paths are gathered first, sorted with Before,
 * cut to the limit and only then loaded, which keeps the order independent of how the file system
 * lists them.
 */
#include "content/levels/LevelFolder.h"

#include <algorithm>
#include <system_error>

#include "content/levels/LevelFile.h"

namespace content {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The run of digits from `i`, without its leading zeros.
std::string_view Number(std::string_view s, std::size_t& i) {
  const std::size_t start = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  // At least one digit stays, so "000" becomes "0" and equals any other zero.
  std::string_view run = s.substr(start, i - start);
  while (run.size() > 1 && run.front() == '0') run.remove_prefix(1);
  return run;
}

}  // namespace

bool LevelFolder::Before(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::string_view x = Number(a, i), y = Number(b, j);
      // Without leading zeros the longer run is the larger number, so "2" comes before "10" and
      // digit runs of any length compare without overflowing an integer.
      if (x.size() != y.size()) return x.size() < y.size();
      if (x != y) return x < y;
      continue;
    }
    // The casts make bytes above 127 sort after ASCII whether or not char is signed.
    if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
    ++i;
    ++j;
  }
  if ((i < a.size()) != (j < b.size())) return j < b.size();  // the shorter one first
  // Equal as numbers ("Level02", "Level2"): still one order.
  return a < b;
}

std::vector<LevelEntry> LevelFolder::Read(const std::filesystem::path& folder, std::string* error) {
  std::vector<LevelEntry> out;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  if (ec) {
    if (error) *error = folder.string() + ": cannot list the level files: " + ec.message();
    return out;
  }
  std::vector<std::filesystem::path> files;
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    const std::filesystem::path& p = it->path();
    if (p.extension() == ".json" && it->is_regular_file(ec)) files.push_back(p);
  }
  if (ec && error) *error = folder.string() + ": cannot list every level file: " + ec.message();
  std::sort(files.begin(), files.end(),
            [](const auto& x, const auto& y) { return Before(x.stem().string(), y.stem().string()); });
  // Cutting after the sort drops the last levels in play order.
  if (files.size() > MAX_LEVELS) {
    if (error)
      *error = folder.string() + ": holds " + std::to_string(files.size()) + " level files; only the first " +
               std::to_string(MAX_LEVELS) + " are played";
    files.resize(MAX_LEVELS);
  }
  for (const std::filesystem::path& p : files) {
    LevelEntry e;
    e.file = p;
    e.name = p.stem().string();
    try {
      e.level = LevelFile::Load(p);
    } catch (const LevelFileError& err) {
      e.error = err.what();
    }
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace content
