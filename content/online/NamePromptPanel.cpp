/*
 * Builds the name popup on what MakePopup returns and wires its controls to a game::NamePrompt on
 * the popup's root. Clicks on the on-screen keys go to an OnScreenKeyboard whose target is the one
 * input field; changes of that field go to OnEditText, and Enter and OK both end in SubmitClicked.
 * The keys come from a fixed table that MakeKeys lays out as centred rows. The order of
 * construction counts: the prompt component comes first because the wiring and the character limit
 * need it, and the field and OK come before the other buttons.
 */
#include "content/online/NamePromptPanel.h"

#include <string>
#include <vector>

#include "content/online/Popups.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/online/NamePrompt.h"
#include "game/ui/OnScreenKeyboard.h"

namespace content {
namespace {

using engine::Ref;
using engine::Vec2;

// Canvas units, with positions counted from the panel's centre. Four key rows at a pitch of 92 +
// 10 = 102, the first centred at 95, end at -211 - 46 = -257; the tops of OK and Cancel are at
// -355 + 52 = -303, so a fifth row would run into them.
constexpr Vec2 PANEL{1300, 940};
constexpr Vec2 KEY{96, 92};
constexpr float KEY_GAP = 10;
constexpr float WIDE_KEY = 160;

enum class KeyKind { Character, Backspace, Shift };
struct KeyDef {
  KeyKind kind = KeyKind::Character;
  std::string characters{};
};

// The rows of the on-screen keyboard, from the top: the characters a name may hold.
const std::vector<std::vector<KeyDef>>& Rows() {
  // Built once, on the first call, and const from then on, so MakeKeys can hold references into it
  // while it loops.
  static const std::vector<std::vector<KeyDef>> rows = [] {
    auto keys = [](const std::string& characters) {
      std::vector<KeyDef> row;
      for (char c : characters) row.push_back({KeyKind::Character, std::string(1, c)});
      return row;
    };
    std::vector<std::vector<KeyDef>> r = {keys("1234567890"), keys("qwertyuiop"), keys("asdfghjkl"), keys("zxcvbnm_")};
    // Makes this the widest row: 9 * 96 + 160 + 9 * 10 = 1114 units, which still fits the panel's
    // 1300.
    r[2].push_back({KeyKind::Backspace});
    r[3].insert(r[3].begin(), {KeyKind::Shift});
    return r;
  }();
  return rows;
}

float KeyWidth(const KeyDef& key) { return key.kind == KeyKind::Character ? KEY.x : WIDE_KEY; }

// A light key with a dark caption; the caption of a character key is the keyboard's to set.
engine::Button& Key(engine::GameObject& keyboard, const KeyDef& key, Vec2 position) {
  const bool character = key.kind == KeyKind::Character;
  const char* caption = key.kind == KeyKind::Backspace ? "\u232B" : key.kind == KeyKind::Shift ? "\u21E7" : "";
  const std::string name = key.kind == KeyKind::Backspace ? "Backspace" : key.kind == KeyKind::Shift ? "Shift" : "Key " + key.characters;
  engine::Button& button = widgets::MakeButton(
      keyboard, {.name = name, .caption = caption, .place = {.size = {KeyWidth(key), KEY.y}, .position = position}});
  button.colors = widgets::ControlColors(character ? palette::PAPER : palette::CLOUD.WithAlpha(0.8f));
  button.colors.selected = palette::ACCENT;
  // The label is dereferenced unchecked, so MakeButton has to make one even for the empty caption
  // of a character key.
  button.gameObject().GetComponentInChildren<engine::TextLabel>(true)->color = palette::INK;
  return button;
}

// The keys under the keyboard's object, rows centred, the first row's centre at `top`.
void MakeKeys(game::OnScreenKeyboard& keyboard, float top) {
  engine::GameObject& o = keyboard.gameObject();
  const Ref<game::OnScreenKeyboard> self(keyboard);
  for (std::size_t r = 0; r < Rows().size(); ++r) {
    const std::vector<KeyDef>& row = Rows()[r];
    // Starting one gap below zero cancels the gap counted after the last key. Ten character keys
    // give 10 * 106 - 10 = 1050, so the row starts at x = -525 and its first key is centred at
    // -477.
    float width = -KEY_GAP;
    for (const KeyDef& key : row) width += KeyWidth(key) + KEY_GAP;
    float x = -width / 2;
    const float y = top - static_cast<float>(r) * (KEY.y + KEY_GAP);
    for (const KeyDef& key : row) {
      const float w = KeyWidth(key);
      engine::Button& button = Key(o, key, {x + w / 2, y});
      x += w + KEY_GAP;
      switch (key.kind) {
        case KeyKind::Backspace: button.onClick.Wire(self, &game::OnScreenKeyboard::Backspace); break;
        case KeyKind::Shift: button.onClick.Wire(self, &game::OnScreenKeyboard::ToggleShift); break;
        case KeyKind::Character:
          // Type is handed the characters as the table lists them, letters in lower case, whatever
          // the caption shows at the time.
          button.onClick.Wire(self, &game::OnScreenKeyboard::Type, key.characters);
          // Backspace and Shift have fixed captions from Key and stay out of this list.
          keyboard.keys.push_back({key.characters, button.gameObject().GetComponentInChildren<engine::TextLabel>(true)});
          break;
      }
    }
  }
}

engine::InputField& Field(engine::GameObject& panel, Vec2 size, Vec2 position) {
  engine::Image& face = widgets::MakePanel(
      panel, {.name = "NameField", .place = {.size = size, .position = position}, .color = engine::Color{1, 1, 1, 1}, .cornerRadius = 30});
  auto& field = face.gameObject().AddComponent<engine::InputField>();
  field.colors = widgets::ControlColors(palette::PAPER);
  field.colors.selected = palette::ACCENT;
  // Text and placeholder share one rectangle, 30 units in from each side to match the corner
  // radius: a field 760 wide leaves 700 for the name.
  const widgets::Place inside{.size = {size.x - 60, size.y}};
  field.textComponent = widgets::MakeLabel(face.gameObject(), {.name = "Text",
                                                               .place = inside,
                                                               .fontSize = 60,
                                                               .color = palette::INK,
                                                               .alignment = engine::TextAnchor::MiddleLeft,
                                                               .bold = true});
  field.placeholder = widgets::MakeLabel(face.gameObject(), {.name = "Placeholder",
                                                             .key = "namePrompt.placeholder",
                                                             .place = inside,
                                                             .fontSize = 50,
                                                             .color = palette::STAR_OFF,
                                                             .alignment = engine::TextAnchor::MiddleLeft});
  return field;
}

}  // namespace

engine::GameObject& MakeNamePrompt(engine::Scene& scene) {
  PopupParts popup = MakePopup(scene, "NamePrompt", PANEL);
  engine::GameObject& root = popup.canvas->gameObject();
  engine::GameObject& panel = *popup.panel;
  auto& prompt = root.AddComponent<game::NamePrompt>();
  const Ref<game::NamePrompt> self(prompt);

  widgets::MakeLabel(panel, {.name = "Title",
                             .key = "namePrompt.title",
                             .place = {.size = {1200, 90}, .position = {0, 395}},
                             .fontSize = 60,
                             .color = palette::PAPER,
                             .bold = true});
  widgets::MakeLabel(panel, {.name = "Rules",
                             .key = "namePrompt.rules",
                             .place = {.size = {1200, 60}, .position = {0, 325}},
                             .fontSize = 34,
                             .color = palette::CLOUD});

  // The field, then OK: the prompt takes the first field and the first button below it.
  engine::InputField& field = Field(panel, {760, 110}, {0, 225});
  // Taken from the prompt, so that the field and the name rule share one maximum.
  field.characterLimit = prompt.maxCharacters;
  // The text handed over is ignored, as OnEditText takes no argument. The Ref is tested on each
  // call, so a call after the prompt is gone does nothing.
  field.onValueChanged.Wire([self](std::string) {
    if (self) self->OnEditText();
  });
  field.onSubmit.Wire([self](std::string) {
    if (self) self->SubmitClicked();
  });
  engine::Button& ok = widgets::MakeMenuButton(
      panel, {.name = "OK", .key = "namePrompt.submit", .place = {.size = {380, 104}, .position = {230, -355}}});
  ok.interactable = false;  // until the field holds a valid name
  ok.onClick.Wire(self, &game::NamePrompt::SubmitClicked);

  // The keys are buttons too, so they are made after OK; made earlier, one of them would be the
  // first button the prompt finds.
  engine::GameObject& keys = panel.scene().CreateObject("Keyboard", &panel);
  engine::RectTransform::Require(keys).Stretch();
  auto& keyboard = keys.AddComponent<game::OnScreenKeyboard>();
  keyboard.target = field;
  MakeKeys(keyboard, 95);

  // Cancel, and going back, leave the name as it was.
  auto cancel = [self, object = Ref<engine::GameObject>(root)] {
    // The prompt hears of the cancel while its root is still active; only then is the whole popup
    // hidden.
    if (self) self->CancelClicked();
    if (object) object->SetActive(false);
  };
  widgets::MakeMenuButton(panel, {.name = "Cancel", .key = "namePrompt.cancel", .place = {.size = {380, 104}, .position = {-230, -355}}})
      .onClick.Wire(cancel);
  popup.navigation->onBack.Wire(cancel);
  popup.navigation->firstSelected = field;
  return root;
}

}  // namespace content
