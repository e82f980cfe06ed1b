/*
 * Edits one line of UTF-8 text, with caret_ and anchor_ as byte indices that are equal when
 * nothing is selected. While the field is focused the event system calls HandleKeyboard, which
 * cleans typed text and passes insertions and deletions through Replace; a change then goes to
 * Changed, which updates the label and raises onValueChanged. Focus itself is held by EventSystem,
 * so activating and deactivating go through it. DrawUI adds just the selection and the caret,
 * leaving the text to the label.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/GeometryDraw.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace utf8 {

namespace {
// Length of the sequence starting with `lead`, 0 when it cannot start one.
int SequenceLength(unsigned char lead) {
  // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms, and 0xF5
  // upwards would pass U+10FFFF.
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}
}  // namespace

std::size_t Length(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Steps over n lead bytes together with their continuation bytes: in "aéb", four bytes long, n = 2
// gives 3.
std::size_t ByteOf(const std::string& s, std::size_t n) {
  std::size_t i = 0;
  while (i < s.size() && n > 0) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    --n;
  }
  return i;
}

std::string Sanitize(const std::string& s, bool* hadInvalid) {
  std::string out;
  bool bad = false;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = SequenceLength(c);
    bool ok = len > 0 && i + len <= s.size();
    std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; ok && k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (ok && ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))))
      ok = false;
    if (!ok) {
      bad = true;
      // Skips one byte only, so a good character right after a broken sequence survives: 'A', E2,
      // 82, 'B' loses the two middle bytes and yields "AB".
      ++i;
      continue;
    }
    if (cp >= 0x20 && cp != 0x7F) out.append(s, i, len);
    i += len;
  }
  if (hadInvalid) *hadInvalid = bad;
  return out;
}

}  // namespace utf8

namespace {
std::size_t PrevBoundary(const std::string& s, std::size_t i) {
  if (i == 0) return 0;
  --i;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return i;
}
std::size_t NextBoundary(const std::string& s, std::size_t i) {
  if (i >= s.size()) return s.size();
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}
std::string Limit(std::string s, int limit) {
  if (limit > 0) s.resize(utf8::ByteOf(s, static_cast<std::size_t>(limit)));
  return s;
}
}  // namespace

void InputField::SetText(std::string text) {
  text = Limit(utf8::Sanitize(text), characterLimit);
  // Compared after cleaning and cutting, so text that comes out the same raises nothing and leaves
  // the caret alone.
  if (text == text_) return;
  text_ = std::move(text);
  caret_ = anchor_ = text_.size();
  Changed(true);
}

void InputField::SetTextWithoutNotify(std::string text) {
  text_ = Limit(utf8::Sanitize(text), characterLimit);
  caret_ = anchor_ = text_.size();
  Changed(false);
}

bool InputField::IsFocused() const { return EventSystem::Focused() == this; }

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  // The other field must finish first, since its deactivation turns text input off and would undo
  // the call below.
  if (InputField* other = EventSystem::Focused(); other && other != this) other->DeactivateInputField();
  EventSystem::SetFocused(this);
  anchor_ = 0;
  caret_ = text_.size();  // everything selected, so typing replaces it
  Input::SetTextInputActive(true);
}

void InputField::DeactivateInputField() {
  if (!IsFocused()) return;
  // Focus is dropped before the event, so an onEndEdit handler that calls this again returns at
  // the check above.
  EventSystem::SetFocused(nullptr);
  anchor_ = caret_;
  Input::SetTextInputActive(false);
  onEndEdit.Invoke(text_);
}

int InputField::CaretPosition() const { return static_cast<int>(utf8::Length(text_.substr(0, caret_))); }
int InputField::SelectionAnchor() const { return static_cast<int>(utf8::Length(text_.substr(0, anchor_))); }

// Swaps the selection for `insert`, or inserts at the caret when nothing is selected. Only the
// insertion is cut to the limit: with limit 5 and "el" selected in "hello", 3 characters stay, so
// "abcd" goes in as "ab" and gives "hablo" with the caret at 3.
void InputField::Replace(const std::string& insert) {
  std::size_t a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
  std::string next = text_.substr(0, a);
  std::string add = insert;
  if (characterLimit > 0) {
    // The min stops the unsigned subtraction from wrapping when the text is already longer than a
    // limit lowered later.
    std::size_t room = static_cast<std::size_t>(characterLimit) - std::min<std::size_t>(characterLimit,
                                                                                        utf8::Length(next) + utf8::Length(text_.substr(b)));
    add.resize(utf8::ByteOf(add, room));
  }
  next += add;
  std::size_t caret = next.size();
  next += text_.substr(b);
  bool changed = next != text_;
  text_ = std::move(next);
  caret_ = anchor_ = caret;
  if (changed) Changed(true);
}

void InputField::Changed(bool notify) {
  Refresh();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
  if (TextLabel* t = textComponent.get()) t->SetText(text_);
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::HandleKeyboard() {
  if (!IsFocused()) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  const std::string& typed = Input::TypedText();
  if (!typed.empty()) {
    bool bad = false;
    std::string clean = utf8::Sanitize(typed, &bad);
    if (bad) Log::Warning("Input field: typed text that is not valid UTF-8 was ignored", this);
    if (!clean.empty()) Replace(clean);
  }
  bool selection = caret_ != anchor_;
  if (Input::GetKeyDown(Key::Backspace)) {
    // Without a selection, one is made over the previous character and then removed; at the start
    // of the text it is empty and nothing changes.
    if (!selection) anchor_ = PrevBoundary(text_, caret_);
    Replace("");
  }
  if (Input::GetKeyDown(Key::Delete)) {
    if (!selection) anchor_ = NextBoundary(text_, caret_);
    Replace("");
  }
  // With a selection, Left goes to its start and Right to its end, without a further step.
  if (Input::GetKeyDown(Key::Left)) caret_ = anchor_ = selection ? std::min(caret_, anchor_) : PrevBoundary(text_, caret_);
  if (Input::GetKeyDown(Key::Right)) caret_ = anchor_ = selection ? std::max(caret_, anchor_) : NextBoundary(text_, caret_);
  if (Input::GetKeyDown(Key::Home)) caret_ = anchor_ = 0;
  if (Input::GetKeyDown(Key::End)) caret_ = anchor_ = text_.size();
  if (Input::GetKeyDown(Key::Enter)) {
    // A submit handler may destroy this field, so it is touched again only if the reference still
    // holds.
    Ref<InputField> self(this);
    onSubmit.Invoke(text_);
    if (self) DeactivateInputField();
    return;
  }
  if (Input::GetKeyDown(Key::Escape)) DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }
void InputField::OnSubmit() { ActivateInputField(); }

void InputField::OnEnable() {
  Selectable::OnEnable();
  Refresh();
}

void InputField::OnDisable() {
  // Gives up the focus, as the event system would otherwise go on sending keys to a disabled
  // field.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::OnFrame() {
  Selectable::OnFrame();
  // Repeated each frame, so a label or placeholder assigned later also catches up.
  Refresh();
}

void InputField::DrawUI(DrawList& list, const Affine2&, float alpha) {
  if (!IsFocused()) return;
  TextLabel* label = textComponent.get();
  if (!label || !label->gameObject().ActiveInHierarchy()) return;
  const RectTransform* rt = RectTransform::Of(label->gameObject());
  if (!rt) return;
  // Works in the label's space, not the field's own, hence the unused transform parameter. The
  // left matrix flips y, as screen y runs up and device y down: with a height of 1080, 100 becomes
  // 980.
  Affine2 m = Affine2{1, 0, 0, -1, 0, static_cast<float>(list.Device().Height())} * rt->LocalToScreen();
  Vec2 origin = label->TextOrigin();
  float lineH = label->Measure("Ay").y;
  float x0 = origin.x + label->CaretOffset(std::min(caret_, anchor_));
  float x1 = origin.x + label->CaretOffset(std::max(caret_, anchor_));
  auto rect = [&](float a, float b, Color c) {
    Color32 col = Color32::From(c.WithAlpha(c.a * alpha));
    DrawQuad(list, m.Apply({a, origin.y - lineH}), m.Apply({b, origin.y - lineH}), m.Apply({b, origin.y}), m.Apply({a, origin.y}), col);
  };
  if (caret_ != anchor_) rect(x0, x1, selectionColor);
  float caretX = origin.x + label->CaretOffset(caret_);
  float w = std::max(2.0f, label->FontSize() * 0.06f);
  rect(caretX - w * 0.5f, caretX + w * 0.5f, caretColor);
}

}  // namespace engine
