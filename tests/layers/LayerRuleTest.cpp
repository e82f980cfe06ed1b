// The include rules hold over the whole tree, and each kind of break is caught.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/layers/LayerRules.h"

namespace {

// The include checker is run on trees of file names and texts: first on the real sources, then on
// small made-up ones. The made-up trees start from Base, which breaks no rule, so whatever Check
// reports comes from the file a test adds. Results are compared as complete messages, with path,
// line and reason. This helper joins such messages, one per row, for the output of a failed test.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

TEST(LayerRules, TheTreeKeepsThemAll) {
  layers::SourceTree tree = layers::ReadTree(RAGWING_SOURCE_DIR);
  // A reader that found nothing would pass vacuously.
  ASSERT_TRUE(tree.count("engine/core/Engine.h"));
  ASSERT_TRUE(tree.count("game/player/PlayerController.h"));
  // A source file beside the two headers, so the reader is known to collect both kinds and to
  // reach all three folders.
  ASSERT_TRUE(tree.count("app/main.cpp"));
  auto broken = layers::Check(tree);
  EXPECT_TRUE(broken.empty()) << Lines(broken);
}

// A small tree with one file added per case: the file's include and what the check says of it.
struct Case {
  // Path of the added file. Its folder decides which rules apply, so the same include can be
  // allowed in one case and refused in another.
  const char* file;
  // Raw text, not just a path, so cases can vary the spacing after the hash or put the include
  // inside a comment.
  const char* include;
  // Empty when the include is allowed.
  std::vector<std::string> expected;
};

// Returns a new tree per call, so a test may change it freely. It already holds permitted uses: a
// detail header that includes SDL, and a test fixture that includes content/.
layers::SourceTree Base() {
  return {
      {"engine/core/Ref.h", "#pragma once\n"},
      {"engine/render/detail/DrawList.h", "#pragma once\n#include <SDL.h>\n"},
      {"game/player/Wing.h", "#pragma once\n#include \"engine/core/Ref.h\"\n"},
      {"content/Scenes.h", "#pragma once\n#include \"game/player/Wing.h\"\n"},
      {"app/main.cpp", "#include \"content/Scenes.h\"\n"},
      {"tests/support/GameTest.h", "#pragma once\n#include \"content/Scenes.h\"\n"},
      {"server/core/Api.h", "#pragma once\n"},
      {"server/http/HttpServer.h", "#pragma once\n#include \"server/core/Api.h\"\n"},
  };
}

TEST(LayerRules, EachForbiddenIncludeIsNamedWithItsLine) {
  const std::string sdl = "SDL and Box2D stay inside engine/";
  const std::string detail = "engine detail/ headers stay inside engine/";
  // Refusals stand next to permitted neighbours, which pins down where a rule ends. SDL is refused
  // in a public engine header but allowed in the .cpp beside it, and the engine may include
  // server/core/ but not server/http/. The engine's own tests are also checked through other
  // headers: CorpusTest.cpp is refused because GameTest.h leads on to content/Scenes.h, and the
  // message names that end point.
  const Case cases[] = {
      // SDL and Box2D
      {"game/player/Arm.cpp", "#include <box2d/box2d.h>", {"game/player/Arm.cpp:2: includes <box2d/box2d.h>: " + sdl}},
      {"content/Look.cpp", "#include <SDL.h>", {"content/Look.cpp:2: includes <SDL.h>: " + sdl}},
      {"app/main2.cpp", "#  include <SDL_image.h>", {"app/main2.cpp:2: includes <SDL_image.h>: " + sdl}},
      {"tests/game/ArmTest.cpp", "#include <SDL.h>", {"tests/game/ArmTest.cpp:2: includes <SDL.h>: " + sdl}},
      {"engine/render/Camera.h",
       "#include <SDL.h>",
       {"engine/render/Camera.h:2: includes <SDL.h>: a public engine header hands SDL and Box2D on; include them in "
        "a detail/ header or a .cpp"}},
      {"engine/render/Camera.cpp", "#include <SDL.h>", {}},
      {"tests/engine/render/DeviceTest.cpp", "#include <SDL.h>", {}},
      {"bench/PhysicsBench.cpp", "#include <box2d/box2d.h>", {}},
      // layers
      {"engine/core/Log.cpp",
       "#include \"game/player/Wing.h\"",
       {"engine/core/Log.cpp:2: includes \"game/player/Wing.h\": the engine knows nothing of game/"}},
      {"engine/core/Log.h",
       "#include \"content/Scenes.h\"",
       {"engine/core/Log.h:2: includes \"content/Scenes.h\": the engine knows nothing of content/"}},
      {"game/player/Arm.h",
       "#include \"content/Scenes.h\"",
       {"game/player/Arm.h:2: includes \"content/Scenes.h\": game/ knows nothing of content/"}},
      {"content/Levels.cpp",
       "#include \"app/main.cpp\"",
       {"content/Levels.cpp:2: includes \"app/main.cpp\": a library includes nothing of app/"}},
      {"game/player/Arm.cpp",
       "#include \"tests/support/GameTest.h\"",
       {"game/player/Arm.cpp:2: includes \"tests/support/GameTest.h\": a library includes nothing of tests/"}},
      {"app/main2.cpp", "#include \"content/Scenes.h\"", {}},
      {"engine/services/Local.cpp", "#include \"server/core/Api.h\"", {}},
      {"engine/services/Http.cpp",
       "#include \"server/http/HttpServer.h\"",
       {"engine/services/Http.cpp:2: includes \"server/http/HttpServer.h\": the engine knows nothing of server/"}},
      {"server/core/Store.cpp",
       "#include \"engine/core/Ref.h\"",
       {"server/core/Store.cpp:2: includes \"engine/core/Ref.h\": server/core/ stands below the engine and knows "
        "nothing of engine/"}},
      // engine internals
      {"game/player/Arm.cpp",
       "#include \"engine/render/detail/DrawList.h\"",
       {"game/player/Arm.cpp:2: includes \"engine/render/detail/DrawList.h\": " + detail}},
      {"tests/content/SceneTest.cpp",
       "#include \"engine/render/detail/DrawList.h\"",
       {"tests/content/SceneTest.cpp:2: includes \"engine/render/detail/DrawList.h\": " + detail}},
      {"engine/render/Sprite.cpp", "#include \"engine/render/detail/DrawList.h\"", {}},
      {"tests/engine/render/DrawListTest.cpp", "#include \"engine/render/detail/DrawList.h\"", {}},
      {"tests/fuzz/ReaderFuzzInput.h", "#include \"engine/render/detail/DrawList.h\"", {}},
      // the engine's tests link the engine alone
      {"tests/engine/core/LogTest.cpp",
       "#include \"game/player/Wing.h\"",
       {"tests/engine/core/LogTest.cpp:2: includes \"game/player/Wing.h\": the engine's tests and their fixture see "
        "only the engine"}},
      {"tests/support/EngineTest.cpp",
       "#include \"content/Scenes.h\"",
       {"tests/support/EngineTest.cpp:2: includes \"content/Scenes.h\": the engine's tests and their fixture see "
        "only the engine"}},
      {"tests/engine/serial/CorpusTest.cpp",
       "#include \"tests/support/GameTest.h\"",
       {"tests/engine/serial/CorpusTest.cpp:2: includes \"tests/support/GameTest.h\": the engine's tests and their "
        "fixture see only the engine (it leads to content/Scenes.h)"}},
      // what is not an include
      {"game/player/Arm.cpp", "// #include <SDL.h> would be wrong here", {}},
      {"game/player/Arm.cpp", "/*\n#include <SDL.h>\n*/", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.include);
    // A fresh tree, so a file added by one case cannot affect the next.
    layers::SourceTree tree = Base();
    tree[c.file] = std::string("// a file of the case\n") + c.include + "\n";
    // The full list is compared: a missing message, an extra one or a changed wording all fail.
    EXPECT_EQ(layers::Check(tree), c.expected);
  }
}

TEST(LayerRules, AHeaderCycleIsNamedOnceWhicheverHeaderStartsIt) {
  layers::SourceTree tree = Base();
  // Three headers form the ring: Component.h to GameObject.h to Transform.h and back. Its include
  // of Ref.h leads nowhere further and must not appear in the result.
  tree["engine/core/Component.h"] =
      "#pragma once\n#include \"engine/core/Ref.h\"\n#include \"engine/core/GameObject.h\"\n";
  tree["engine/core/GameObject.h"] = "#pragma once\n#include \"engine/core/Transform.h\"\n";
  tree["engine/core/Transform.h"] = "#pragma once\n#include \"engine/core/Component.h\"\n";
  // Scene.h leads into the ring without being part of it. It must neither be named nor cause a
  // second report.
  tree["engine/core/Scene.h"] = "#pragma once\n#include \"engine/core/GameObject.h\"\n";
  // One message for the ring, although a walk could enter it at three headers. It starts and ends
  // with Component.h, the first of the three by name.
  EXPECT_EQ(layers::Check(tree), std::vector<std::string>{"header cycle: engine/core/Component.h -> "
                                                          "engine/core/GameObject.h -> engine/core/Transform.h -> "
                                                          "engine/core/Component.h"});

  // Replacing the last link with Ref.h opens the ring, while the rest of the chain stays as it
  // was.
  tree["engine/core/Transform.h"] = "#pragma once\n#include \"engine/core/Ref.h\"\n";
  EXPECT_TRUE(layers::Check(tree).empty()) << "a chain that comes back to no header is no cycle";
}

TEST(LayerRules, QuotedIncludesBesideTheFileResolveToo) {
  layers::SourceTree tree = Base();
  // Seen from tests/game/, two steps up reach the root of the tree, so the path ends at the
  // engine's detail header. The message quotes the include as it is written, not the resolved
  // path.
  tree["tests/game/Input.h"] = "#pragma once\n#include \"../../engine/render/detail/DrawList.h\"\n";
  // This file reaches the detail header through Input.h alone and gets no message. The detail rule
  // thus blames the file that holds the include, unlike the rule for the engine's tests, which
  // follows the chain.
  tree["tests/game/Fuzz.cpp"] = "#include \"Input.h\"\n";
  EXPECT_EQ(layers::Check(tree),
            std::vector<std::string>{"tests/game/Input.h:2: includes \"../../engine/render/detail/DrawList.h\": "
                                     "engine detail/ headers stay inside engine/"});
}

}  // namespace
