// Text entry: focus selects all, typing, editing keys, the character limit, submit and events.
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Key;

// Drives an InputField as a player would, through taps, typed text and keys, and records its three
// events in separate lists. The field lies on a 600 by 100 panel at the origin, so a tap at {0, 0}
// focuses it and one at {0, 400} misses it. Typed text goes through the global Input and reaches
// the field only in the next Step, and only while it has focus.
class InputFieldTest : public uitest::UiTest {
 protected:
  InputFieldTest() {
    auto& bg = Panel("Name", {0, 0}, {600, 100});
    field = &bg.gameObject().AddComponent<engine::InputField>();
    auto& textObj = scene->CreateObject("Text", &bg.gameObject());
    engine::RectTransform::Require(textObj).Stretch(10);
    label = &textObj.AddComponent<engine::TextLabel>();
    field->textComponent = label;
    field->onValueChanged.AddListener([this](std::string t) { changes.push_back(t); });
    field->onSubmit.AddListener([this](std::string t) { submitted.push_back(t); });
    field->onEndEdit.AddListener([this](std::string t) { ended.push_back(t); });
    Frames(1);
  }
  void Type(const std::string& text) {
    engine::Input::PushText(text);
    Step();
  }
  engine::InputField* field = nullptr;
  engine::TextLabel* label = nullptr;
  std::vector<std::string> changes, submitted, ended;
};

TEST_F(InputFieldTest, FocusSelectsAllAndTypingReplacesIt) {
  field->SetText("Player");
  EXPECT_EQ(changes, (std::vector<std::string>{"Player"}));
  field->SetText("Player");  // unchanged: no event
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_FALSE(engine::Input::TextInputActive());
  Tap({0, 0});
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(engine::Input::TextInputActive());  // the platform is asked for a keyboard
  EXPECT_EQ(field->SelectionAnchor(), 0);
  // Anchor 0 and caret 6 span the whole of "Player", so the next typing replaces it.
  EXPECT_EQ(field->CaretPosition(), 6);
  Type("Ana");
  EXPECT_EQ(field->Text(), "Ana");
  EXPECT_EQ(label->Text(), "Ana");
  Key(Key::Left);
  Key(Key::Backspace);  // removes the "n"
  Type("ñ");
  EXPECT_EQ(field->Text(), "Añ" "a");
  // Positions count characters, not bytes: "ñ" takes two bytes in UTF-8 but moves the caret from 1
  // to 2.
  EXPECT_EQ(field->CaretPosition(), 2);
  Key(Key::Home);
  Key(Key::Delete);
  Key(Key::End);
  Type("s");
  EXPECT_EQ(field->Text(), "ñas");
  // One entry for each change of the text. Replacing the selection is a single change with no
  // empty text in between, and moving the caret adds nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"Player", "Ana", "Aa", "Añ" "a", "ña", "ñas"}));
  Key(Key::Enter);
  EXPECT_EQ(submitted, (std::vector<std::string>{"ñas"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"ñas"}));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(engine::Input::TextInputActive());
  Type("x");  // not focused: ignored
  EXPECT_EQ(field->Text(), "ñas");
}

TEST_F(InputFieldTest, CharacterLimitLineBreaksAndBadBytesAreKeptOut) {
  field->characterLimit = 5;
  field->SetText("abcdefgh");
  EXPECT_EQ(field->Text(), "abcde");
  Tap({0, 0});
  Type("zz");  // replaces the selection
  Type("é\n\tw\x7f");
  // The line break, the tab and the delete character are left out. The text is 4 characters but 5
  // bytes, so there is room for one more under the limit.
  EXPECT_EQ(field->Text(), "zzéw");
  // The literal is split because a hex escape takes in every hex digit after it, and would swallow
  // the "12345".
  Type("\xff\xfe" "12345");  // invalid bytes dropped with a warning; the rest fills to the limit
  EXPECT_EQ(field->Text(), "zzéw1");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Input field: typed text that is not valid UTF-8 was ignored"), 1);
  // A tap elsewhere ends editing; Escape does too.
  Tap({0, 400});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended.size(), 1u);
  field->interactable = false;
  Tap({0, 0});
  EXPECT_FALSE(field->IsFocused());
}

TEST(Utf8, SanitizeKeepsCharactersAndDropsTheRest) {
  bool bad = false;
  EXPECT_EQ(engine::utf8::Sanitize("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", &bad), "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
  EXPECT_FALSE(bad);
  // Respectively an overlong form of "/", a surrogate, a sequence cut short, a value above
  // U+10FFFF, and a continuation byte with nothing before it.
  for (const char* s : {"\xc0\xaf", "\xed\xa0\x80", "\xe2\x82", "\xf4\x90\x80\x80", "\x80"}) {
    EXPECT_EQ(engine::utf8::Sanitize(s, &bad), "") << s;
    EXPECT_TRUE(bad);
  }
  EXPECT_EQ(engine::utf8::Length("a\xc3\xa9z"), 3u);
  // Character 2 is the "z", which starts after one byte of "a" and two of "é".
  EXPECT_EQ(engine::utf8::ByteOf("a\xc3\xa9z", 2), 3u);
}

}  // namespace
