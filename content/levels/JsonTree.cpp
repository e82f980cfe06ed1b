#include "content/levels/JsonTree.h"

#include <iterator>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace content {
namespace {

// Where the parser has got to. It reads one character past a number before it knows the number
// has ended, so the line of a value (or of an error) is the line of the last non-blank character
// read when it is reported, not the line of the read position.
struct Progress {
  int line = 1;       // line of the next character
  int tokenLine = 1;  // line of the last non-blank character read
};

// A character iterator that keeps Progress up to date as the parser reads through it.
class TrackingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TrackingIterator(const char* at, Progress* progress) : at_(at), progress_(progress) {}
  reference operator*() const { return *at_; }
  TrackingIterator& operator++() {
    const char c = *at_;
    if (c == '\n') {
      ++progress_->line;
    } else if (c != ' ' && c != '\t' && c != '\r') {
      progress_->tokenLine = progress_->line;
    }
    ++at_;
    return *this;
  }
  TrackingIterator operator++(int) {
    TrackingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const TrackingIterator& o) const { return at_ == o.at_; }

 private:
  const char* at_;
  Progress* progress_;
};

using Json = nlohmann::json;

// Builds the tree from the parser's events, with the path of every open container for errors.
class TreeBuilder : public nlohmann::json_sax<Json> {
 public:
  TreeBuilder(const JsonLimits& limits, const Progress& progress) : limits_(limits), progress_(progress) {}

  bool null() override { return Add(JsonNode::Kind::Null) != nullptr; }
  bool boolean(bool value) override {
    JsonNode* n = Add(JsonNode::Kind::Bool);
    if (n) n->boolean = value;
    return n != nullptr;
  }
  bool number_integer(number_integer_t value) override { return Number(static_cast<double>(value), true); }
  bool number_unsigned(number_unsigned_t value) override {
    return Number(static_cast<double>(value), value <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max()));
  }
  bool number_float(number_float_t value, const string_t&) override { return Number(value, false); }
  bool string(string_t& value) override {
    if (!FitsText(value)) return false;
    JsonNode* n = Add(JsonNode::Kind::String);
    if (n) n->text = std::move(value);
    return n != nullptr;
  }
  bool binary(binary_t&) override { return Refuse("binary values are not JSON"); }
  bool start_object(std::size_t) override { return Open(JsonNode::Kind::Object); }
  bool key(string_t& value) override {
    if (!FitsText(value)) return false;
    key_ = std::move(value);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(JsonNode::Kind::Array); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    error_ = JsonTreeError(progress_.tokenLine, Path(), Describe(ex.what()));
    return false;
  }

  /// The whole tree, once the parse has succeeded.
  JsonNode& Root() { return root_; }
  /// The error that stopped the parse.
  const std::optional<JsonTreeError>& Error() const { return error_; }

 private:
  // The library's message without its "[json.exception...] parse error at line 1, column 2: "
  // prefix, whose position is given separately.
  static std::string Describe(std::string message) {
    if (message.rfind('[', 0) == 0) {
      auto close = message.find("] ");
      if (close != std::string::npos) message.erase(0, close + 2);
    }
    const auto column = message.find(", column ");
    if (column != std::string::npos) {
      const auto colon = message.find(": ", column);
      if (colon != std::string::npos) message.erase(0, colon + 2);
    }
    return message;
  }

  bool Refuse(const std::string& message) {
    error_ = JsonTreeError(progress_.tokenLine, Path(), message);
    return false;
  }
  bool FitsText(const std::string& value) {
    if (value.size() <= limits_.maxText) return true;
    return Refuse("text longer than " + std::to_string(limits_.maxText) + " bytes");
  }
  bool Number(double value, bool integral) {
    JsonNode* n = Add(JsonNode::Kind::Number);
    if (n) {
      n->number = value;
      n->integral = integral;
    }
    return n != nullptr;
  }

  // Places a new value in the open container (or at the top) and returns it.
  JsonNode* Add(JsonNode::Kind kind) {
    if (++values_ > limits_.maxValues) {
      Refuse("more than " + std::to_string(limits_.maxValues) + " values");
      return nullptr;
    }
    JsonNode* n = nullptr;
    if (open_.empty()) {
      n = &root_;
    } else if (JsonNode& parent = *open_.back(); parent.kind == JsonNode::Kind::Object) {
      parent.members.push_back({std::move(key_), JsonNode{}});
      key_.clear();
      n = &parent.members.back().value;
    } else {
      parent.items.emplace_back();
      n = &parent.items.back();
    }
    n->kind = kind;
    n->line = progress_.tokenLine;
    return n;
  }
  bool Open(JsonNode::Kind kind) {
    if (static_cast<int>(open_.size()) >= limits_.maxDepth)
      return Refuse("nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
    JsonNode* n = Add(kind);
    if (!n) return false;
    // Only the innermost open container grows, so pointers to the open ones stay valid.
    open_.push_back(n);
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }
  // The path of the value being read: in each open container, the child now open (the last
  // one) or, in the innermost, the key just read or the next index.
  std::string Path() const {
    std::string path;
    for (std::size_t i = 0; i < open_.size(); ++i) {
      const JsonNode& c = *open_[i];
      const bool innermost = i + 1 == open_.size();
      if (c.kind == JsonNode::Kind::Object) {
        if (!innermost) path = JsonTree::Member(path, c.members.back().key);
        else if (!key_.empty()) path = JsonTree::Member(path, key_);
      } else {
        path = JsonTree::Element(path, innermost ? c.items.size() : c.items.size() - 1);
      }
    }
    return path;
  }

  const JsonLimits& limits_;
  const Progress& progress_;
  JsonNode root_;
  std::vector<JsonNode*> open_;
  std::string key_;
  std::size_t values_ = 0;
  std::optional<JsonTreeError> error_;
};

}  // namespace

std::string JsonTree::Member(const std::string& parent, std::string_view key) {
  return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

std::string JsonTree::Element(const std::string& parent, std::size_t index) {
  return parent + "[" + std::to_string(index) + "]";
}

JsonNode JsonTree::Parse(std::string_view text, const JsonLimits& limits) {
  Progress progress;
  TreeBuilder builder(limits, progress);
  const TrackingIterator first(text.data(), &progress), last(text.data() + text.size(), &progress);
  const bool ok = Json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json, true, true);
  if (!ok) throw builder.Error().value_or(JsonTreeError(progress.tokenLine, "", "cannot be read as JSON"));
  return std::move(builder.Root());
}

}  // namespace content
