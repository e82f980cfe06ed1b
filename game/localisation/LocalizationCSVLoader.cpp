/*
 * Turns CSV text held as one string into a map from key to text for one column.
 * GetDictionaryValues cuts the text into rows, finds the column in the first row, then splits and
 * trims the later ones. The pieces are views and become owned strings only on entering the table.
 * LoadCSV or LoadText must have supplied the text first; otherwise the table comes back empty.
 */
#include "game/localisation/LocalizationCSVLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {
namespace {

// The resource's rows: CR LF pairs become LF, then it is cut at every separator, empty rows kept.
std::vector<std::string_view> SplitLines(std::string_view text, char separator, std::string& storage) {
  storage.clear();
  storage.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) storage.push_back(text[i]);
  std::vector<std::string_view> rows;
  // The returned rows point into the caller's storage, so it must outlive them and stay unchanged
  // while they are used.
  std::string_view rest = storage;
  for (;;) {
    std::size_t at = rest.find(separator);
    // Without a further separator this takes the whole rest. Even an empty text therefore gives
    // one row, which keeps rows.front() valid for the caller.
    rows.push_back(rest.substr(0, at));
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + 1);
  }
  return rows;
}

// Cuts the header at any of the separators (tried in order at each position), empty cells kept.
std::vector<std::string_view> SplitHeader(std::string_view row, const std::vector<std::string>& separators) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  for (std::size_t i = 0; i < row.size();) {
    auto hit = std::find_if(separators.begin(), separators.end(),
                            [&](const std::string& s) { return !s.empty() && row.substr(i).starts_with(s); });
    if (hit == separators.end()) {
      ++i;
      continue;
    }
    cells.push_back(row.substr(start, i - start));
    i += hit->size();
    start = i;
  }
  cells.push_back(row.substr(start));
  return cells;
}

}  // namespace

bool LocalizationCSVLoader::LoadCSV(const std::string& fileName) {
  csvName = fileName;
  csvFile = engine::Resources::LoadText(fileName);
  if (!csvFile) engine::Log::Error("Localisation resource \"" + fileName + "\" not found");
  return csvFile.has_value();
}

void LocalizationCSVLoader::LoadText(std::string text, std::string name) {
  csvFile = std::move(text);
  csvName = std::move(name);
}

std::vector<std::string_view> LocalizationCSVLoader::SplitRow(std::string_view row, char quote) {
  // Counted rather than matched with a look-ahead expression: linear in the row, and no
  // backtracking to blow the stack on a long line.
  std::size_t quotesAfter = static_cast<std::size_t>(std::count(row.begin(), row.end(), quote));
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t i = 0; i < row.size(); ++i) {
    // In a,"b,c" the first comma has two quotes after it and splits; the second has one and stays
    // in its field.
    if (row[i] == quote) {
      --quotesAfter;
    } else if (row[i] == ',' && quotesAfter % 2 == 0) {
      fields.push_back(row.substr(start, i - start));
      start = i + 1;
    }
  }
  fields.push_back(row.substr(start));
  return fields;
}

std::string_view LocalizationCSVLoader::Trim(std::string_view field, char quote) {
  const char leading[] = {' ', quote};
  std::size_t first = field.find_first_not_of(std::string_view(leading, 2));
  if (first == std::string_view::npos) return {};
  field.remove_prefix(first);
  // The field now starts with a character that is not a quote, so the search always finds one. A
  // field of "hi " in quotes keeps its inner trailing space.
  std::size_t last = field.find_last_not_of(quote);
  return field.substr(0, last + 1);
}

LocalizationCSVLoader::Table LocalizationCSVLoader::GetDictionaryValues(const std::string& localCode) const {
  Table table;
  if (!csvFile) return table;
  std::string text;
  std::vector<std::string_view> rows = SplitLines(*csvFile, lineSeparator, text);
  // The separator includes the quotes, so "key","en","es" gives the cells "key then en then es".
  // The outer quotes that remain do no harm, because the code only has to occur within the cell.
  std::vector<std::string_view> header = SplitHeader(rows.front(), fieldSeparator);
  auto column = std::find_if(header.begin(), header.end(),
                             [&](std::string_view cell) { return cell.find(localCode) != std::string_view::npos; });
  if (column == header.end()) {
    engine::Log::Error("Localisation resource \"" + csvName + "\" has no \"" + localCode + "\" column");
    return table;
  }
  const std::size_t c = static_cast<std::size_t>(column - header.begin());
  for (std::size_t r = 1; r < rows.size(); ++r) {
    std::vector<std::string_view> fields = SplitRow(rows[r], surround);
    // Guards fields[c] below: a blank last row has a single field and is skipped for any column
    // after the first.
    if (fields.size() <= c) continue;
    table.try_emplace(std::string(Trim(fields[0], surround)), Trim(fields[c], surround));
  }
  return table;
}

}  // namespace game
