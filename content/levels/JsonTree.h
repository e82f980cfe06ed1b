#pragma once
// JsonTree: JSON read into a plain tree whose every value knows the line it starts on, so a
// reader can name the line of a bad field, not only of a syntax error. The JSON library does the
// lexing and parsing; this keeps the lines and bounds what one input may make.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace content {

struct JsonMember;

/// One JSON value and the 1-based line where it starts.
struct JsonNode {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  int line = 0;
  bool boolean = false;
  double number = 0;
  bool integral = false;  ///< written without fraction or exponent (and within 64 bits)
  std::string text;
  std::vector<JsonNode> items;  ///< array elements, in order
  std::vector<JsonMember> members;  ///< object members in file order (repeats kept)
};

/// One member of a JSON object.
struct JsonMember {
  std::string key;
  JsonNode value;
};

/// What one input may make; beyond it the input is refused.
struct JsonLimits {
  int maxDepth = 8;                ///< arrays and objects inside each other
  std::size_t maxValues = 100000;  ///< values of every kind, containers included
  std::size_t maxText = 256;       ///< bytes of one string or key
};

/// A syntax error or a limit passed: the line, the path of the value being read
/// ("obstacles[2].size", empty at the top) and what is wrong.
class JsonTreeError : public std::runtime_error {
 public:
  JsonTreeError(int line, std::string path, const std::string& message)
      : std::runtime_error(message), line_(line), path_(std::move(path)) {}
  int Line() const { return line_; }
  const std::string& Path() const { return path_; }

 private:
  int line_;
  std::string path_;
};

class JsonTree {
 public:
  /// Reads one JSON text (comments allowed) into a tree. Throws JsonTreeError.
  static JsonNode Parse(std::string_view text, const JsonLimits& limits = {});
  /// "a.b[2]" style path of a member `key` of an object at `parent`.
  static std::string Member(const std::string& parent, std::string_view key);
  /// Path of element `index` of an array at `parent`.
  static std::string Element(const std::string& parent, std::size_t index);
};

}  // namespace content
