/*
 * Turns text lines of time, axis and value into entries in time order, then feeds them to Input as
 * game time passes. Parse stops at the first bad line and returns no script, so Play can rely on
 * values in range and times that never go down. Play keeps its place in next_, so each entry is
 * applied once even if game time steps back.
 */
#include "engine/input/InputScript.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"

namespace engine {
namespace {

struct AxisRange {
  const char* name;
  float lo, hi;
};
constexpr AxisRange AXES[] = {{axis::HORIZONTAL, -1, 1}, {axis::VERTICAL, -1, 1}, {axis::JUMP, 0, 1}};
// A day of game time is far beyond any run; larger times are typing mistakes.
constexpr double MAX_TIME = 86400;
// Game time accumulates frame times in floats: a change due at 0.5 must not wait a frame for 1e-9.
constexpr double TIME_SLACK = 1e-6;

std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The whole token must parse, so '1x' fails, as does a number too large for T. from_chars also
// accepts 'nan' and 'inf'; isfinite keeps them out, and Parse's range checks need that because
// every comparison with NaN is false.
template <class T>
bool Number(std::string_view s, T& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

std::string Fmt(double v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
  InputScript script;
  if (text.size() > MAX_BYTES) {
    error = fmt::format("the script is larger than {} MiB", MAX_BYTES >> 20);
    return std::nullopt;
  }
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // The last line needs no newline, and a newline at the end of the text adds no empty line.
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    ++lineNo;
    auto fail = [&](const std::string& why) {
      error = fmt::format("line {}: {}", lineNo, why);
      return std::nullopt;
    };
    // Measured on the raw line, so a comment and a '\r' count towards the limit.
    if (line.size() > MAX_LINE) return fail(fmt::format("longer than {} characters", MAX_LINE));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    // Comments are already cut, so they may hold control characters. The cast keeps bytes above
    // 127 from reading as negative where char is signed.
    for (char c : line)
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return fail("unexpected control character");
    auto tok = Tokens(line);
    if (tok.empty()) continue;
    if (tok.size() != 3) return fail("expected '<seconds> <axis> <value>', e.g. '0.5 Jump 1'");

    InputScriptEntry e;
    e.line = lineNo;
    if (!Number(tok[0], e.time) || e.time < 0 || e.time > MAX_TIME)
      return fail(fmt::format("'{}' is not a time in seconds from 0 to {}", tok[0], Fmt(MAX_TIME)));
    const AxisRange* axis = nullptr;
    for (const AxisRange& a : AXES)
      if (tok[1] == a.name) axis = &a;
    if (!axis) return fail(fmt::format("unknown axis '{}' (Horizontal, Vertical or Jump)", tok[1]));
    e.axis = axis->name;
    if (!Number(tok[2], e.value)) return fail(fmt::format("'{}' is not a number", tok[2]));
    if (e.value < axis->lo || e.value > axis->hi)
      return fail(fmt::format("{} takes values from {} to {}, not {}", axis->name, Fmt(axis->lo), Fmt(axis->hi), tok[2]));
    // Equal times are allowed and keep their file order. Play needs this order, as it stops at the
    // first entry not yet due.
    if (!script.entries_.empty() && e.time < script.entries_.back().time)
      return fail(fmt::format("time {} is earlier than the line before ({})", tok[0], Fmt(script.entries_.back().time)));
    script.entries_.push_back(std::move(e));
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& path, std::string& error) {
  FileRead read = Files::Read(path, MAX_BYTES);
  if (!read.bytes) {
    error = fmt::format("cannot read {}: {}", path.string(), read.reason);
    return std::nullopt;
  }
  return Parse(*read.bytes, error);
}

// With '0.5 Jump 1' and '0.6 Jump 0', a call at 0.4999999 already plays the first, since 0.5 <=
// 0.5000009. If a long frame goes from 0.4 to 0.7, one call plays both and Jump is left at 0.
int InputScript::Play(double gameTime) {
  int played = 0;
  while (next_ < entries_.size() && entries_[next_].time <= gameTime + TIME_SLACK) {
    Input::SetAxis(entries_[next_].axis, entries_[next_].value);
    ++next_;
    ++played;
  }
  return played;
}

}  // namespace engine
