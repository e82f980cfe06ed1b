/*
 * Reads the .h and .cpp files of a source tree into a map and checks their include lines against
 * the layering rules, giving one text line per broken rule. Check parses a file with IncludesOf,
 * maps an include to a tree path with Resolve, and then hands it to CheckInclude and
 * CheckEngineTestInclude. Resolve has to come first, because both checks read an empty resolved
 * path as "outside the tree". Edges between headers are gathered along the way and FindCycles
 * walks them at the end. The disk is touched by ReadTree alone, so Check works just as well on a
 * map built by hand.
 */
#include "tests/layers/LayerRules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string_view>

namespace layers {
namespace {

namespace fs = std::filesystem;

// Folders read; inside them, folders that hold data rather than code are skipped.
const char* const SOURCE_FOLDERS[] = {"engine", "game", "content", "app", "server", "tests", "bench", "tools"};
// Compared for equality with a folder's path relative to the root, so an entry needs '/'
// separators and no trailing slash.
const char* const SKIPPED[] = {"tests/fixtures", "tests/fuzz/corpus"};

struct Include {
  int line = 0;
  std::string target;  ///< as written
  bool angled = false;
  std::string resolved;  ///< path in the tree, empty when outside it
};

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
// The size test must come first: for a string shorter than the suffix the subtraction would wrap
// and substr would throw.
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Scans lines instead of running the preprocessor, so an include inside an #if branch counts
// whatever its condition.
std::vector<Include> IncludesOf(const std::string& text) {
  std::vector<Include> out;
  std::istringstream in(text);
  std::string line;
  bool inComment = false;
  for (int n = 1; std::getline(in, line); ++n) {
    std::string_view s(line);
    if (inComment) {
      auto end = s.find("*/");
      if (end == std::string_view::npos) continue;
      inComment = false;
      // What follows the end of the comment is still parsed, so an include on that same line
      // counts.
      s.remove_prefix(end + 2);
    }
    auto skipSpace = [&s] {
      while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    };
    skipSpace();
    if (StartsWith(s, "/*") && s.find("*/") == std::string_view::npos) {
      inComment = true;
      continue;
    }
    if (!StartsWith(s, "#")) continue;
    s.remove_prefix(1);
    skipSpace();
    if (!StartsWith(s, "include")) continue;
    s.remove_prefix(7);
    skipSpace();
    // An include that names a macro instead of a file is passed over.
    if (s.empty() || (s.front() != '<' && s.front() != '"')) continue;
    const char close = s.front() == '<' ? '>' : '"';
    // The search starts at 1 because a quote closes with the character that opened it. For "a/b.h"
    // in quotes, end is 6 and the target is the 5 characters from 1.
    auto end = s.find(close, 1);
    if (end == std::string_view::npos) continue;
    out.push_back({n, std::string(s.substr(1, end - 1)), close == '>', {}});
  }
  return out;
}

// The folder a path belongs to for the rules: "engine", "game", "tests/engine", "tests/support"...
std::string AreaOf(const std::string& path) {
  auto slash = path.find('/');
  std::string top = path.substr(0, slash);
  if (top != "tests" || slash == std::string::npos) return top;
  // "tests/layers/LayerRules.cpp" gives "tests/layers"; a file directly in tests/ has no second
  // slash and gives "tests".
  auto next = path.find('/', slash + 1);
  return next == std::string::npos ? top : path.substr(0, next);
}

bool IsEngineSide(const std::string& path) {
  std::string area = AreaOf(path);
  return area == "engine" || area == "tests/engine" || area == "bench";
}

bool IsLibrary(const std::string& area) {
  return area == "engine" || area == "game" || area == "content" || area == "server";
}

// The engine's tests and the fixture they use, which link the engine alone.
bool IsEngineTest(const std::string& path) {
  // The prefix names the start of a file name, not a folder. Such a fixture file counts here but
  // not in IsEngineSide, whose area for it is "tests/support".
  return AreaOf(path) == "tests/engine" || StartsWith(path, "tests/support/Engine");
}

bool IsDetail(const std::string& path) {
  // Both slashes matter: a folder named detail at any depth matches, a file named detail.h does
  // not.
  return StartsWith(path, "engine/") && path.find("/detail/") != std::string::npos;
}

bool IsPlatformLibrary(const std::string& target) {
  return StartsWith(target, "SDL") || StartsWith(target, "box2d/") || target == "box2d.h";
}

std::string Folder(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A path from the root wins over one beside the including file. The second is normalized first, as
// the tree's keys hold no "..": "../Ref.h" from engine/core/A.h becomes "engine/Ref.h".
std::string Resolve(const SourceTree& tree, const std::string& from, const Include& inc) {
  if (inc.angled) return {};
  if (tree.count(inc.target)) return inc.target;
  std::string beside = fs::path(Folder(from) + inc.target).lexically_normal().generic_string();
  return tree.count(beside) ? beside : std::string();
}

std::string Where(const std::string& file, const Include& inc) {
  std::string quoted = inc.angled ? "<" + inc.target + ">" : "\"" + inc.target + "\"";
  return file + ":" + std::to_string(inc.line) + ": includes " + quoted + ": ";
}

void CheckInclude(const std::string& file, const Include& inc, std::vector<std::string>& out) {
  const std::string area = AreaOf(file);
  const bool isHeader = EndsWith(file, ".h");
  // A target that resolves is a file of the tree, even if its name begins with SDL, and goes on to
  // the folder rules below.
  if (IsPlatformLibrary(inc.target) && inc.resolved.empty()) {
    if (!IsEngineSide(file))
      out.push_back(Where(file, inc) + "SDL and Box2D stay inside engine/");
    else if (area == "engine" && isHeader && !IsDetail(file))
      out.push_back(Where(file, inc) +
                    "a public engine header hands SDL and Box2D on; include them in a detail/ header or a .cpp");
    return;
  }
  if (inc.resolved.empty()) return;
  const std::string to = AreaOf(inc.resolved);
  // Cuts "tests/engine" down to "tests", so the rule against including tests/ covers its
  // subfolders too.
  const std::string top = to.substr(0, to.find('/'));
  // server/core is the services' logic without HTTP: the engine's in-process service runs it, so
  // it stands below the engine like a library and knows nothing above it.
  const bool serverCore = StartsWith(inc.resolved, "server/core/");
  if (area == "engine" && (top == "game" || top == "content" || (top == "server" && !serverCore)))
    out.push_back(Where(file, inc) + "the engine knows nothing of " + top + "/");
  if (StartsWith(file, "server/core/") && (top == "engine" || top == "game" || top == "content"))
    out.push_back(Where(file, inc) + "server/core/ stands below the engine and knows nothing of " + top + "/");
  if (area == "game" && top == "content") out.push_back(Where(file, inc) + "game/ knows nothing of content/");
  if (IsLibrary(area) && (top == "app" || top == "tests"))
    out.push_back(Where(file, inc) + "a library includes nothing of " + top + "/");
  // Fuzz targets drive the engine's internal readers as well.
  if (IsDetail(inc.resolved) && !IsEngineSide(file) && area != "tests/fuzz")
    out.push_back(Where(file, inc) + "engine detail/ headers stay inside engine/");
}

// The first game or content file that `path` reaches through its includes, or empty.
std::string ReachesGame(const SourceTree& tree, const std::string& path, std::map<std::string, std::string>& memo) {
  // Tested before the memo and the tree, so a game or content path answers for itself and ends the
  // walk.
  const std::string top = path.substr(0, path.find('/'));
  if (top == "game" || top == "content") return path;
  if (auto it = memo.find(path); it != memo.end()) return it->second;
  memo[path] = "";  // a cycle reaches nothing new
  auto text = tree.find(path);
  if (text == tree.end()) return "";
  for (const Include& inc : IncludesOf(text->second)) {
    std::string next = Resolve(tree, path, inc);
    if (next.empty()) continue;
    // The hit is stored at each level as the recursion unwinds, so later lookups of these headers
    // need no second walk.
    if (std::string found = ReachesGame(tree, next, memo); !found.empty()) return memo[path] = found;
  }
  return "";
}

void CheckEngineTestInclude(const SourceTree& tree, const std::string& file, const Include& inc,
                            std::map<std::string, std::string>& memo, std::vector<std::string>& out) {
  if (inc.resolved.empty() || !IsEngineTest(file)) return;
  std::string found = ReachesGame(tree, inc.resolved, memo);
  if (found.empty()) return;
  std::string text = Where(file, inc) + "the engine's tests and their fixture see only the engine";
  // The extra text appears only when the game file is reached through another header; a direct
  // include already names it.
  if (found != inc.resolved) text += " (it leads to " + found + ")";
  out.push_back(text);
}

// Every cycle the depth-first walk closes, each once, written from its smallest header.
void FindCycles(const std::map<std::string, std::vector<std::string>>& graph, std::vector<std::string>& out) {
  // Open headers are on the current stack, Done ones are fully walked. Only an edge to an Open
  // header closes a cycle.
  enum class Mark { New, Open, Done };
  std::map<std::string, Mark> mark;
  std::vector<std::string> stack;
  std::set<std::vector<std::string>> seen;
  std::function<void(const std::string&)> visit = [&](const std::string& h) {
    mark[h] = Mark::Open;
    stack.push_back(h);
    auto it = graph.find(h);
    if (it != graph.end())
      for (const std::string& next : it->second) {
        Mark m = mark.count(next) ? mark[next] : Mark::New;
        if (m == Mark::New) {
          visit(next);
        } else if (m == Mark::Open) {
          // The cycle is the part of the stack from next to the top. With a, c, b on the stack and
          // an edge from b to c, it is c, b, which the rotation turns into b, c and the text into
          // "b -> c -> b". The rotation also makes the same cycle compare equal in seen wherever
          // the walk entered it.
          std::vector<std::string> cycle(std::find(stack.begin(), stack.end(), next), stack.end());
          std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
          if (!seen.insert(cycle).second) continue;
          std::string text = "header cycle: ";
          for (const std::string& c : cycle) text += c + " -> ";
          out.push_back(text + cycle.front());
        }
      }
    stack.pop_back();
    mark[h] = Mark::Done;
  };
  for (const auto& [h, edges] : graph)
    if (!mark.count(h)) visit(h);
}

}  // namespace

SourceTree ReadTree(const fs::path& root) {
  SourceTree tree;
  for (const char* folder : SOURCE_FOLDERS) {
    fs::path base = root / folder;
    if (!fs::is_directory(base)) continue;
    for (auto it = fs::recursive_directory_iterator(base); it != fs::recursive_directory_iterator(); ++it) {
      std::string rel = fs::relative(it->path(), root).generic_string();
      if (it->is_directory()) {
        // Without disable_recursion_pending the iterator would still go into the folder on its
        // next step; continue alone does not stop it.
        if (std::any_of(std::begin(SKIPPED), std::end(SKIPPED), [&](const char* s) { return rel == s; }))
          it.disable_recursion_pending();
        continue;
      }
      if (!EndsWith(rel, ".h") && !EndsWith(rel, ".cpp")) continue;
      // Binary mode keeps the bytes as they are on disk. A '\r' at a line's end does no harm,
      // since IncludesOf cuts the target at its closing mark.
      std::ifstream in(it->path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      tree[rel] = text.str();
    }
  }
  return tree;
}

std::vector<std::string> Check(const SourceTree& tree) {
  std::vector<std::string> out;
  std::map<std::string, std::vector<std::string>> headerGraph;
  // Shared by all files of one run, so a header reached from many engine tests is parsed for this
  // rule once.
  std::map<std::string, std::string> reach;
  for (const auto& [file, text] : tree) {
    for (Include inc : IncludesOf(text)) {
      inc.resolved = Resolve(tree, file, inc);
      CheckInclude(file, inc, out);
      CheckEngineTestInclude(tree, file, inc, reach, out);
      // An include outside the tree has an empty resolved path, fails the suffix test and stays
      // out of the graph.
      if (EndsWith(file, ".h") && EndsWith(inc.resolved, ".h")) headerGraph[file].push_back(inc.resolved);
    }
  }
  FindCycles(headerGraph, out);
  return out;
}

}  // namespace layers
