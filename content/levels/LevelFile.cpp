/*
 * Turns one level file into a LevelDef, or throws a LevelFileError that carries the file, line,
 * field and reason. Load checks the file's name and kind, reads its bytes and hands them to Parse,
 * which builds the JSON tree and passes its root to a LevelReader. The reader walks the tree in a
 * fixed order, checking each number as a double before narrowing it to float or int. The first
 * fault ends the read by exception, so a caller gets a complete level or none.
 */
#include "content/levels/LevelFile.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <system_error>

#include <fmt/format.h>

#include "content/levels/JsonTree.h"

namespace content {
namespace {

using engine::Vec2;
using Kind = JsonNode::Kind;

// Bounds of the values a level may hold: far beyond any level, near enough to stay exact in floats.
constexpr double MAX_COORDINATE = 100000;
// Upper bound of widths, heights, radii and ground depth; their lower bound is 0, itself excluded.
constexpr double MAX_SIZE = 10000;
constexpr std::size_t MAX_GROUND = 64;
// JsonTree's default cap of 100000 values can be met before these two limits: a full outline takes
// 3 values per point, 12288 in all, so a ninth full stretch is refused there.
constexpr std::size_t MAX_OUTLINE = 4096;
// Applies separately to obstacles, collectables and limit areas.
constexpr std::size_t MAX_THINGS = 512;
// Shares are floats in the game; their total may miss 1 by this much.
constexpr double SCORE_TOLERANCE = 1e-4;

// Gives the shortest text that reads back as the same double, so messages show 0.5 as 0.5.
std::string Number(double v) { return fmt::format("{}", v); }

// Reads one level's tree, throwing LevelFileError at the first fault.
class LevelReader {
 public:
  explicit LevelReader(const std::string& file) : file_(file) {}

  // Does not return, so the code after a failed check can rely on what was checked.
  [[noreturn]] void Fail(int line, const std::string& field, const std::string& reason) const {
    throw LevelFileError(file_, line, field, reason);
  }

  // The members of one object: refuses members it does not know and members given twice.
  class Fields {
   public:
    // The tree keeps repeated members, so they have to be caught here. Members are checked in file
    // order, and a repeat is reported at the line of its later value. Once this returns, each key
    // is known and occurs once, which is why Optional may take the first match.
    Fields(const LevelReader& r, const JsonNode& node, std::string path, const char* what,
           std::initializer_list<const char*> known)
        : r_(r), node_(node), path_(std::move(path)) {
      if (node.kind != Kind::Object) r.Fail(node.line, path_, fmt::format("must be {} {{ ... }}", what));
      for (std::size_t i = 0; i < node.members.size(); ++i) {
        const auto& [key, value] = node.members[i];
        bool isKnown = false;
        for (const char* k : known) isKnown = isKnown || key == k;
        if (!isKnown) {
          std::string list;
          for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
          r.Fail(value.line, At(key), fmt::format("is not a field of {} (its fields: {})", what, list));
        }
        // The members before `i` have passed as known and distinct, so this inner loop is never
        // longer than the list of known names.
        for (std::size_t j = 0; j < i; ++j)
          if (node.members[j].key == key) r.Fail(value.line, At(key), "is given twice");
      }
    }
    // Null means the key is absent. A member written as null still gives a node, which then fails
    // the type check of whoever reads it.
    const JsonNode* Optional(const char* key) const {
      for (const auto& [k, v] : node_.members)
        if (k == key) return &v;
      return nullptr;
    }
    const JsonNode& Required(const char* key) const {
      const JsonNode* v = Optional(key);
      // An absent field has no line of its own, so the line where its object starts is given.
      if (!v) r_.Fail(node_.line, At(key), "is missing");
      return *v;
    }
    std::string At(std::string_view key) const { return JsonTree::Member(path_, key); }

   private:
    const LevelReader& r_;
    const JsonNode& node_;
    std::string path_;
  };

  // A number within [lo, hi]; above lo only when `aboveLo`.
  double Real(const JsonNode& n, const std::string& path, double lo, double hi, bool aboveLo = false) const {
    if (n.kind != Kind::Number) Fail(n.line, path, "must be a number");
    // With `aboveLo` the lower bound itself is refused: a width of 0 gives "must be above 0 and at
    // most 10000, not 0". The upper bound is allowed either way.
    if ((aboveLo ? n.number <= lo : n.number < lo) || n.number > hi)
      Fail(n.line, path, fmt::format("must be {} {} and at most {}, not {}", aboveLo ? "above" : "at least",
                                     Number(lo), Number(hi), Number(n.number)));
    return n.number;
  }
  // Goes by how the number is written: 3 passes, while 3.0 and 3e0 are refused. The range check
  // comes before the cast, so the value fits an int.
  int Integer(const JsonNode& n, const std::string& path, int lo, int hi) const {
    if (n.kind != Kind::Number || !n.integral) Fail(n.line, path, "must be a whole number");
    Real(n, path, lo, hi);
    return static_cast<int>(n.number);
  }
  std::string Text(const JsonNode& n, const std::string& path) const {
    if (n.kind != Kind::String) Fail(n.line, path, "must be text in double quotes");
    if (n.text.empty()) Fail(n.line, path, "must not be empty");
    return n.text;
  }
  Vec2 Point(const JsonNode& n, const std::string& path) const {
    if (n.kind != Kind::Array || n.items.size() != 2) Fail(n.line, path, "must be a point [x, y]");
    // Braced values are evaluated left to right, so a bad x is reported before a bad y, with its
    // index in the path, as in "start[0]".
    return {static_cast<float>(Real(n.items[0], JsonTree::Element(path, 0), -MAX_COORDINATE, MAX_COORDINATE)),
            static_cast<float>(Real(n.items[1], JsonTree::Element(path, 1), -MAX_COORDINATE, MAX_COORDINATE))};
  }
  Vec2 Size(const JsonNode& n, const std::string& path) const {
    if (n.kind != Kind::Array || n.items.size() != 2) Fail(n.line, path, "must be a size [width, height]");
    return {static_cast<float>(Real(n.items[0], JsonTree::Element(path, 0), 0, MAX_SIZE, true)),
            static_cast<float>(Real(n.items[1], JsonTree::Element(path, 1), 0, MAX_SIZE, true))};
  }
  // The elements of a list of `lo` to `hi` entries.
  const std::vector<JsonNode>& List(const JsonNode& n, const std::string& path, std::size_t lo, std::size_t hi) const {
    if (n.kind != Kind::Array) Fail(n.line, path, "must be a list [ ... ]");
    if (n.items.size() < lo || n.items.size() > hi)
      Fail(n.line, path, fmt::format("must hold {} to {} entries, not {}", lo, hi, n.items.size()));
    // A reference into the tree, not a copy; it holds as long as the root in Parse lives, which
    // spans the whole read.
    return n.items;
  }
  // A share of the level's score; `total` adds up the shares as written.
  float Share(const JsonNode& n, const std::string& path, double& total) const {
    const double share = Real(n, path, 0, 1, true);
    // The double is added, so narrowing each share to float does not disturb the total.
    total += share;
    return static_cast<float>(share);
  }

  GroundDef Ground(const JsonNode& n, const std::string& path) const {
    Fields f(*this, n, path, "a stretch of ground", {"outline", "depth"});
    GroundDef g;
    const std::string outlinePath = f.At("outline");
    const auto& points = List(f.Required("outline"), outlinePath, 2, MAX_OUTLINE);
    for (std::size_t i = 0; i < points.size(); ++i) {
      const std::string at = JsonTree::Element(outlinePath, i);
      Vec2 p = Point(points[i], at);
      // Compares the stored floats, not the written numbers: 50000 and 50000.001 round to the same
      // float, so the second is refused.
      if (!g.outline.empty() && !(p.x > g.outline.back().x))
        Fail(points[i].line, at, "must lie to the right of the point before it");
      g.outline.push_back(p);
    }
    // Without the field, the default depth from GroundDef stays.
    if (auto* d = f.Optional("depth")) g.depth = static_cast<float>(Real(*d, f.At("depth"), 0, MAX_SIZE, true));
    return g;
  }

  AreaDef Area(const JsonNode& n, const std::string& path) const {
    Fields f(*this, n, path, "a limit area", {"position", "size"});
    return {Point(f.Required("position"), f.At("position")), Size(f.Required("size"), f.At("size"))};
  }

  ObstacleDef Obstacle(const JsonNode& n, const std::string& path) const {
    // The shape decides which fields belong, so it is read first.
    const JsonNode* shapeNode = nullptr;
    // Searched by hand because Fields needs the list of allowed names, which depends on the shape.
    // A node that is not an object leaves `shapeNode` null and is refused by Fields in the last
    // branch.
    if (n.kind == Kind::Object)
      for (const auto& [k, v] : n.members)
        if (k == "shape") shapeNode = &v;
    ObstacleDef o;
    const std::string shapePath = JsonTree::Member(path, "shape");
    const std::string shape = shapeNode ? Text(*shapeNode, shapePath) : "";
    if (shapeNode && shape == "circle") {
      o.shape = ObstacleShape::Circle;
      // Naming only a circle's fields makes a stray "size" or "rotation" an error instead of being
      // ignored.
      Fields f(*this, n, path, "a circle obstacle", {"shape", "position", "radius", "moves"});
      o.radius = static_cast<float>(Real(f.Required("radius"), f.At("radius"), 0, MAX_SIZE, true));
      Place(o, f);
    } else if (shapeNode && shape == "box") {
      Fields f(*this, n, path, "a box obstacle", {"shape", "position", "size", "rotation", "moves"});
      o.size = Size(f.Required("size"), f.At("size"));
      if (auto* r = f.Optional("rotation")) o.rotation = static_cast<float>(Real(*r, f.At("rotation"), -360, 360));
      Place(o, f);
    } else if (shapeNode) {
      Fail(shapeNode->line, shapePath, "must be \"box\" or \"circle\"");
    } else {
      // This branch always throws. Fields refuses a non-object or an unknown name, and otherwise
      // Required reports the missing shape. The fields of both shapes are listed so that a valid
      // one is not blamed first.
      Fields f(*this, n, path, "an obstacle", {"shape", "position", "size", "rotation", "radius", "moves"});
      f.Required("shape");
    }
    return o;
  }
  // Reads what both shapes share; `f` must be built from the same obstacle and allow "position"
  // and "moves".
  void Place(ObstacleDef& o, const Fields& f) const {
    o.position = Point(f.Required("position"), f.At("position"));
    if (auto* m = f.Optional("moves")) {
      Fields mf(*this, *m, f.At("moves"), "a movement", {"to", "period"});
      o.moves = MotionDef{Point(mf.Required("to"), mf.At("to")),
                          static_cast<float>(Real(mf.Required("period"), mf.At("period"), 0, 600, true))};
    }
  }

  CollectableDef Collectable(const JsonNode& n, const std::string& path, double& total) const {
    Fields f(*this, n, path, "a collectable", {"kind", "position", "score"});
    const JsonNode& kind = f.Required("kind");
    if (Text(kind, f.At("kind")) != "balloon") Fail(kind.line, f.At("kind"), "must be \"balloon\"");
    // The kind keeps its default, Balloon, the one value the check above lets through; another
    // kind would have to be set here.
    CollectableDef c;
    c.position = Point(f.Required("position"), f.At("position"));
    c.score = Share(f.Required("score"), f.At("score"), total);
    return c;
  }

  LevelDef Level(const JsonNode& root, const std::string& name) const {
    Fields f(*this, root, "", "a level",
             {"format", "title", "requiredStars", "start", "ground", "obstacles", "collectables", "goal", "limits"});
    // Checked before the other values are read, though Fields has already refused unknown
    // top-level names by then.
    const JsonNode& format = f.Required("format");
    if (Integer(format, "format", 0, 1000000) != LevelFile::FORMAT)
      Fail(format.line, "format", fmt::format("must be {}, the level format this game reads", LevelFile::FORMAT));

    LevelDef level;
    level.name = name;
    level.title = Text(f.Required("title"), "title");
    level.requiredStars = Integer(f.Required("requiredStars"), "requiredStars", 0, 1000);
    level.start = Point(f.Required("start"), "start");
    const auto& ground = List(f.Required("ground"), "ground", 1, MAX_GROUND);
    for (std::size_t i = 0; i < ground.size(); ++i) level.ground.push_back(Ground(ground[i], JsonTree::Element("ground", i)));
    if (auto* list = f.Optional("obstacles")) {
      const auto& items = List(*list, "obstacles", 0, MAX_THINGS);
      for (std::size_t i = 0; i < items.size(); ++i)
        level.obstacles.push_back(Obstacle(items[i], JsonTree::Element("obstacles", i)));
    }
    // Collects the shares of the collectables first, then the goal's, and is compared with 1 after
    // that. Three balloons of 0.2 and a goal of 0.4 pass; a goal of 0.5 makes about 1.1 and fails.
    double total = 0;
    if (auto* list = f.Optional("collectables")) {
      const auto& items = List(*list, "collectables", 0, MAX_THINGS);
      for (std::size_t i = 0; i < items.size(); ++i) {
        level.collectables.push_back(Collectable(items[i], JsonTree::Element("collectables", i), total));
      }
    }
    {
      const JsonNode& goal = f.Required("goal");
      Fields g(*this, goal, "goal", "the goal", {"position", "size", "score"});
      level.goal.position = Point(g.Required("position"), "goal.position");
      level.goal.size = Size(g.Required("size"), "goal.size");
      // Kept as a node because the error about the total needs its line.
      const JsonNode& score = g.Required("score");
      level.goal.score = Share(score, "goal.score", total);
      // A full run must make exactly the whole goal: three stars need a score of 1.
      if (std::abs(total - 1) > SCORE_TOLERANCE)
        Fail(score.line, "goal.score",
             fmt::format("and the collectables' scores add up to {}; they must add up to 1", Number(total)));
    }
    const auto& limits = List(f.Required("limits"), "limits", 1, MAX_THINGS);
    for (std::size_t i = 0; i < limits.size(); ++i) level.limits.push_back(Area(limits[i], JsonTree::Element("limits", i)));
    return level;
  }

 private:
  // Only a reference, so the string must outlive the reader; Parse uses the reader within a single
  // expression.
  const std::string& file_;
};

}  // namespace

// Builds texts such as "a.json:12: goal.score: is missing", leaving out a line of 0 and an empty
// field. The base class is initialised first, so the strings are still whole when the text is
// joined and are moved afterwards.
LevelFileError::LevelFileError(std::string file, int line, std::string field, std::string reason)
    : std::runtime_error(file + (line > 0 ? ":" + std::to_string(line) : "") + ": " +
                         (field.empty() ? "" : field + ": ") + reason),
      file_(std::move(file)),
      line_(line),
      field_(std::move(field)),
      reason_(std::move(reason)) {}

// Returns an empty string for a file that cannot name a level. The extension must be lower case,
// and "a.b.json" fails because its stem contains a dot.
std::string LevelFile::NameOf(const std::filesystem::path& path) {
  if (path.extension() != ".json") return "";
  std::string stem = path.stem().string();
  if (stem.empty() || stem.size() > 64) return "";
  for (char c : stem) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return "";
  }
  return stem;
}

LevelDef LevelFile::Parse(std::string_view text, const std::string& file, const std::string& name) {
  if (text.size() > MAX_BYTES)
    throw LevelFileError(file, 0, "", fmt::format("is larger than {} bytes", MAX_BYTES));
  JsonNode root;
  try {
    root = JsonTree::Parse(text);
  } catch (const JsonTreeError& e) {
    // The tree's error keeps line and path apart from its message, so they are passed on singly
    // and the file is added.
    throw LevelFileError(file, e.Line(), e.Path(), e.what());
  }
  return LevelReader(file).Level(root, name);
}

LevelDef LevelFile::Load(const std::filesystem::path& path) {
  const std::string file = path.string();
  const std::string name = NameOf(path);
  if (name.empty())
    throw LevelFileError(file, 0, "",
                         "cannot name a level: a level file is NAME.json with at most 64 letters, digits, '-' or '_'");
  std::error_code ec;
  // With an error code, a failed query does not throw a filesystem exception; the outcome is
  // judged from the status below.
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) throw LevelFileError(file, 0, "", "does not exist");
  // A folder can also be called NAME.json, so the name check alone does not rule it out.
  if (!std::filesystem::is_regular_file(status)) throw LevelFileError(file, 0, "", "is not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LevelFileError(file, 0, "", "cannot be read");
  // One byte past the limit tells a file that is too large from one that just fits.
  std::string text(MAX_BYTES + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the end and fail flags, which is the normal case, so only
  // `bad` counts as an error. The count of bytes read then cuts the buffer to the file's real
  // length.
  if (in.bad()) throw LevelFileError(file, 0, "", "cannot be read");
  text.resize(static_cast<std::size_t>(in.gcount()));
  return Parse(text, file, name);
}

}  // namespace content
