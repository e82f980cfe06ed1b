#pragma once
// LayerRules: the include rules of the tree, checked over source texts.
//
//   app, tests -> content -> game -> engine -> libraries
//
// - SDL and Box2D are included only inside the engine (and by the engine's own tests and the
//   benchmarks that compare with them), never by a public engine header;
// - the engine includes nothing of game/, content/, app/, tests/ or server/ but server/core/ (the
//   services' logic, which its in-process service runs); server/core/ includes nothing above it;
// - game/ includes nothing of content/; no library includes app/ or tests/;
// - engine headers under a detail/ folder are included only inside the engine (and by the
//   engine's own tests and benchmarks, and by the fuzz targets that drive their readers);
// - the engine's tests and the engine fixture include nothing of game/ or content/, directly or
//   through another header;
// - no header includes itself through a chain of headers.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace layers {

/// Source texts by path relative to the tree's root, with '/' separators ("engine/core/Ref.h").
using SourceTree = std::map<std::string, std::string>;

/// Every .h and .cpp of the tree's source folders (engine, game, content, app, server, tests,
/// bench, tools), read whole. Build folders and test data are not read.
SourceTree ReadTree(const std::filesystem::path& root);

/// One line per broken rule, e.g.
/// "game/player/Wing.cpp:4: includes <box2d/box2d.h>: SDL and Box2D stay inside engine/", and
/// one per header cycle: "header cycle: engine/a.h -> engine/b.h -> engine/a.h". Empty when the
/// tree keeps every rule.
std::vector<std::string> Check(const SourceTree& tree);

}  // namespace layers
