#pragma once
// LocalizationCSVLoader: reads the text table resource, one row per key and one column per
// language, into a map for one language. Used only while LocalisationSystem builds its tables.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

class LocalizationCSVLoader {
 public:
  /// Texts by key.
  using Table = std::unordered_map<std::string, std::string>;

  /// Loads the text resource `fileName`; false, with an error line naming it, when there is none.
  bool LoadCSV(const std::string& fileName);
  /// Uses `text` as the resource called `name` (tests and tools).
  void LoadText(std::string text, std::string name);

  /// The table of the first column whose header cell contains `localCode`. Rows with too few
  /// fields and repeated keys are skipped. Without such a column (or without a resource) the
  /// table is empty and an error line names the resource.
  Table GetDictionaryValues(const std::string& localCode) const;

  /// Splits one row at every comma outside quotes (a comma followed by an even number of
  /// `quote` characters up to the end of the row).
  static std::vector<std::string_view> SplitRow(std::string_view row, char quote = '"');
  /// Removes leading spaces and quotes, then trailing quotes; trailing spaces stay.
  static std::string_view Trim(std::string_view field, char quote = '"');

 private:
  std::optional<std::string> csvFile;
  std::string csvName;
  char lineSeparator = '\n';
  char surround = '"';
  std::vector<std::string> fieldSeparator{"\",\""};
};

}  // namespace game
