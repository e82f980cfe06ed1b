// Input scripts: parsing, errors that name the line, and replay by game time.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Input;
using engine::InputScript;

// Checks the text format of input scripts and their playback. Parse turns text into timed axis
// entries, or gives an empty result and fills in the error string. The play fixture hands a parsed
// script to an InputSystem and runs frames while a component records the axes. Input is static
// state shared by all of this, so each run resets it and restarts the engine to begin at game time
// 0.
TEST(InputScriptTest, ParsesChangesCommentsAndBlankLines) {
  std::string error;
  // Mixes both line endings, a tab, leading blanks, a trailing comment and a last line without a
  // newline. Times 1.0 and 1 are equal, which is allowed: only going back is an error.
  auto s = InputScript::Parse("# a jump, then down\r\n0.5 Jump 1\n\n  0.6\tJump 0  # let go\n1.0 Vertical -1\n1 Horizontal 0.25", error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->Entries().size(), 4u);
  EXPECT_DOUBLE_EQ(s->Entries()[1].time, 0.6);
  EXPECT_EQ(s->Entries()[1].axis, "Jump");
  EXPECT_FLOAT_EQ(s->Entries()[2].value, -1);
  EXPECT_EQ(s->Entries()[3].line, 6);
  // An empty text is a valid script, not a failure.
  EXPECT_TRUE(InputScript::Parse("", error));
}

TEST(InputScriptTest, ABadLineIsAClearErrorNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"0.5 Jump", "line 1: expected '<seconds> <axis> <value>', e.g. '0.5 Jump 1'"},
      {"# ok\n0.5 Jump 1 2", "line 2: expected '<seconds> <axis> <value>', e.g. '0.5 Jump 1'"},
      {"soon Jump 1", "line 1: 'soon' is not a time in seconds from 0 to 86400"},
      {"-1 Jump 1", "line 1: '-1' is not a time in seconds from 0 to 86400"},
      {"nan Jump 1", "line 1: 'nan' is not a time in seconds from 0 to 86400"},
      {"1 Jmp 1", "line 1: unknown axis 'Jmp' (Horizontal, Vertical or Jump)"},
      {"1 jump 1", "line 1: unknown axis 'jump' (Horizontal, Vertical or Jump)"},
      {"1 Jump up", "line 1: 'up' is not a number"},
      {"1 Jump 0.5x", "line 1: '0.5x' is not a number"},
      {"1 Jump -1", "line 1: Jump takes values from 0 to 1, not -1"},
      {"1 Vertical 2", "line 1: Vertical takes values from -1 to 1, not 2"},
      {"1 Jump 1\n\n0.5 Jump 0", "line 3: time 0.5 is earlier than the line before (1)"},
      {"1 Jump\x01 1", "line 1: unexpected control character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, error));
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  // The text is 2007 characters long, and the length is reported rather than the unusable time.
  EXPECT_FALSE(InputScript::Parse(std::string(2000, '1') + " Jump 1", error));
  EXPECT_EQ(error, "line 1: longer than 1024 characters");
  EXPECT_FALSE(InputScript::Load("/nonexistent/script.txt", error));
  // rfind from position 0 matches only at the start, so this is a prefix check that leaves the
  // wording after the path open.
  EXPECT_EQ(error.rfind("cannot read /nonexistent/script.txt", 0), 0u) << error;
}

/// Writes down the axes every frame.
struct AxisLog : engine::Component {
  // One value is added per frame, so index i holds frame i + 1.
  std::vector<float> jump, vertical;
  void OnFrame() override {
    jump.push_back(Input::GetAxis("Jump"));
    vertical.push_back(Input::GetAxis("Vertical"));
  }
};

class InputScriptPlayTest : public testsupport::EngineTest {
 protected:
  ~InputScriptPlayTest() override { Input::Reset(); }
  std::vector<float> Run(const std::string& text, std::vector<float>* vertical = nullptr) {
    Input::Reset();
    RestartEngine({});  // game time from 0 again
    // Built after the restart because it is tied to the current engine, and gone when Run returns,
    // before another Run restarts that engine.
    engine::InputSystem input(E());
    std::string error;
    auto script = InputScript::Parse(text, error);
    EXPECT_TRUE(script) << error;
    input.SetScript(std::move(*script));
    auto& rec = EmptyScene().CreateObject("Log").AddComponent<AxisLog>();
    // 40 frames of 0.02 s reach 0.8 s, past the last change at 0.5 s.
    Frames(40, 0.02f);
    // Copied out because the component belongs to a scene that the next Run replaces.
    if (vertical) *vertical = rec.vertical;
    return rec.jump;
  }
};

TEST_F(InputScriptPlayTest, ChangesLandOnTheFrameTheirGameTimeIsReachedAndReplayTheSame) {
  const std::string script = "0.1 Jump 1\n0.2 Jump 0\n0.5 Vertical -1\n";
  std::vector<float> vertical;
  auto jump = Run(script, &vertical);
  ASSERT_EQ(jump.size(), 40u);
  // Frame k (from 1) runs at game time 0.02 k.
  EXPECT_FLOAT_EQ(jump[3], 0);   // 0.08
  // Index 4 is frame 5, at 5 * 0.02 = 0.10: a change applies in the very frame that reaches its
  // time, not in the one after.
  EXPECT_FLOAT_EQ(jump[4], 1);   // 0.10
  EXPECT_FLOAT_EQ(jump[8], 1);   // 0.18
  EXPECT_FLOAT_EQ(jump[9], 0);   // 0.20
  EXPECT_FLOAT_EQ(vertical[23], 0);
  EXPECT_FLOAT_EQ(vertical[24], -1);  // 0.50
  // Compares all 40 values exactly, so a replay may not shift a change by even one frame.
  EXPECT_EQ(Run(script), jump);
}

}  // namespace
