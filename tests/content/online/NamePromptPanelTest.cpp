// The name prompt as each kind of player uses it: touch on the on-screen keys (a capital first, as
// on a phone), the physical keyboard once the field is chosen (letters that steer the menus only
// type), and a controller that picks keys with the d-pad and types with the south button. OK works
// only for a valid name; Cancel and going back leave the name as it was.
#include <gtest/gtest.h>

#include <string>

#include "content/Scenes.h"
#include "engine/input/InputNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/online/SimpleLeaderboardManager.h"
#include "tests/content/online/OnlineContentTest.h"

namespace {

using engine::EventSystem;
using engine::Input;
using game::SimpleLeaderboardManager;

class NamePromptPanelTest : public onlinecontent::OnlineContentTest {
 protected:
  NamePromptPanelTest() {
    Open(content::MAIN_MENU_SCENE);
    EXPECT_TRUE(AwaitSignIn());
  }
  // Opens the prompt as a row's rename button does.
  void Show() {
    SimpleLeaderboardManager::ShowNamePrompt();
    Frames(2, DT);
    ASSERT_TRUE(Shown("NamePrompt"));
  }
  engine::InputField& Field() { return On<engine::InputField>("NameField"); }
  bool OkWorks() { return On<engine::Button>("OK").interactable; }
  std::string Caption(const std::string& key) { return Find(key).GetComponentInChildren<engine::TextLabel>()->Text(); }
  bool Sent(const std::string& name) {
    return RunUntil([&] { return log.Contains(engine::LogLevel::Info, "Player name set to: " + name); });
  }
  // A letter typed on a physical keyboard: its text, and the axis its key also moves (W, A, S, D
  // steer; Space jumps).
  void Typed(const std::string& text, const char* axis, float value) {
    Input::SetAxis(axis, value);
    Type(text);
    Input::SetAxis(axis, 0);
    Frames(1, DT);
  }
};

TEST_F(NamePromptPanelTest, TouchTypesOnTheKeysWithACapitalFirstAndOkTakesOnlyAValidName) {
  Show();
  EXPECT_EQ(Field().Text(), "") << "no name fetched yet";
  EXPECT_FALSE(OkWorks());
  EXPECT_EQ(Caption("Key q"), "Q") << "the first letter is a capital";

  for (const char* key : {"Key m", "Key i", "Key e", "Key r", "Key d", "Key a"}) Tap(key);
  EXPECT_EQ(Field().Text(), "Mierda");
  EXPECT_EQ(Caption("Key q"), "q");
  EXPECT_FALSE(OkWorks()) << "a forbidden word";
  for (int i = 0; i < 6; ++i) Tap("Backspace");
  EXPECT_EQ(Field().Text(), "");
  EXPECT_EQ(Caption("Key q"), "Q") << "an empty field starts with a capital again";

  Tap("Shift");  // off: a small letter first
  for (const char* key : {"Key j", "Key o"}) Tap(key);
  EXPECT_FALSE(OkWorks()) << "two characters";
  for (const char* key : {"Key _", "Key 7", "Shift", "Key k"}) Tap(key);
  EXPECT_EQ(Field().Text(), "jo_7K");
  EXPECT_TRUE(OkWorks());
  for (int i = 0; i < 8; ++i) Tap("Key 1");
  EXPECT_EQ(Field().Text(), "jo_7K11111") << "ten characters at most";

  Tap("OK");
  EXPECT_TRUE(Sent("jo_7K11111"));
  EXPECT_FALSE(Shown("NamePrompt"));
}

TEST_F(NamePromptPanelTest, ThePhysicalKeyboardTypesOnceTheFieldIsChosenAndEnterSendsTheName) {
  // Opened by keys from the menu: the field is chosen at once, and Enter is the prompt's, not the
  // menu's button beneath that was selected when it opened.
  Key(engine::Key::Down);
  ASSERT_EQ(EventSystem::Selected(), &On<engine::Button>("Play"));
  Show();
  ASSERT_EQ(EventSystem::Selected(), &Field());
  Key(engine::Key::Enter);
  EXPECT_TRUE(Shown("MainScreen")) << "Play was not pressed";
  ASSERT_TRUE(Field().IsFocused());

  // Letters that steer the menus, and Space, only type.
  Typed("S", engine::axis::VERTICAL, -1);
  Typed("a", engine::axis::HORIZONTAL, -1);
  Typed("m", engine::axis::VERTICAL, 0);
  Typed(" ", engine::axis::JUMP, 1);
  EXPECT_EQ(Field().Text(), "Sam ");
  EXPECT_FALSE(OkWorks()) << "a space";
  EXPECT_TRUE(Field().IsFocused());
  Key(engine::Key::Backspace);
  EXPECT_TRUE(OkWorks());

  // Escape ends the typing, a second one closes the prompt; its text stays for the next time.
  Key(engine::Key::Escape);
  EXPECT_FALSE(Field().IsFocused());
  EXPECT_TRUE(Shown("NamePrompt"));
  Key(engine::Key::Escape);
  EXPECT_FALSE(Shown("NamePrompt"));
  EXPECT_TRUE(SimpleLeaderboardManager::nameValidated);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Player name set to: Sam"));

  Show();
  EXPECT_EQ(Field().Text(), "Sam");
  Tap(Field().gameObject());
  ASSERT_TRUE(Field().IsFocused());
  Key(engine::Key::Enter);
  EXPECT_TRUE(Sent("Sam"));
  EXPECT_FALSE(Shown("NamePrompt"));
}

TEST_F(NamePromptPanelTest, AControllerPicksKeysWithTheDpadTypesWithSouthAndBacksOutWithEast) {
  Show();
  Pad(engine::button::NAVIGATE_DOWN);
  ASSERT_EQ(EventSystem::Selected(), &Field());
  // South on the field starts typing, which a controller cannot do: the d-pad ends it.
  Pad(engine::button::SUBMIT);
  ASSERT_TRUE(Field().IsFocused());
  Pad(engine::button::NAVIGATE_DOWN);
  EXPECT_FALSE(Field().IsFocused());
  EXPECT_EQ(EventSystem::Selected(), &Field());

  std::string typed;
  for (int row = 0; row < 2; ++row) {
    Pad(engine::button::NAVIGATE_DOWN);
    auto* key = dynamic_cast<engine::Button*>(EventSystem::Selected());
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->gameObject().Name().rfind("Key ", 0), 0u) << key->gameObject().Name();
    typed += key->gameObject().GetComponentInChildren<engine::TextLabel>()->Text();
    Pad(engine::button::SUBMIT);
  }
  EXPECT_EQ(Field().Text(), typed);
  EXPECT_EQ(typed.size(), 2u);

  Pad(engine::button::CANCEL);
  EXPECT_FALSE(Shown("NamePrompt"));
  EXPECT_TRUE(Shown("MainScreen")) << "only the prompt went";
}

}  // namespace
