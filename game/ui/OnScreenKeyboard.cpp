/*
 * Edits the target field at the end of its text and keeps one shift state for typing and captions.
 * Type and Backspace rewrite the whole text through SetText, then settle the shift from what was
 * typed or what is left. Cased serves both the typed text and the captions, so the two agree.
 */
#include "game/ui/OnScreenKeyboard.h"

namespace game {
namespace {

bool HasLetter(const std::string& text) {
  for (char c : text)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return false;
}

}  // namespace

void OnScreenKeyboard::OnEnable() {
  const engine::InputField* field = target.get();
  SetShift(!field || field->Text().empty());
}

void OnScreenKeyboard::Type(std::string characters) {
  engine::InputField* field = target.get();
  if (!field) return;
  field->SetText(field->Text() + Cased(characters));
  // Comes after the text is cased, or the letter would lose its capital. A digit or a space leaves
  // the shift as it was.
  if (HasLetter(characters)) SetShift(false);
}

void OnScreenKeyboard::Backspace() {
  engine::InputField* field = target.get();
  if (!field || field->Text().empty()) return;
  std::string text = field->Text();
  // Cuts at the first byte of the last character, so a multi-byte one goes whole: "aé" has 3 bytes
  // and 2 characters, and the cut at byte 1 leaves "a".
  text.resize(engine::utf8::ByteOf(text, engine::utf8::Length(text) - 1));
  field->SetText(text);
  if (text.empty()) SetShift(true);
}

void OnScreenKeyboard::ToggleShift() { SetShift(!shift); }

void OnScreenKeyboard::SetShift(bool on) {
  shift = on;
  for (const Key& key : keys)
    if (engine::TextLabel* caption = key.caption.get()) caption->SetText(Cased(key.characters));
}

std::string OnScreenKeyboard::Cased(const std::string& characters) const {
  std::string out = characters;
  for (char& c : out) {
    if (shift && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!shift && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace game
