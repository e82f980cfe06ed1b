#pragma once
// InputField: a one-line text entry with caret, selection and a character limit.
#include <string>

#include "engine/core/WiredEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"

namespace engine {

/// Focus it by clicking (or submitting it while selected): all its text is selected, the
/// platform is asked for text input (an on-screen keyboard where there is one), and typed text
/// replaces the selection or goes in at the caret. Backspace, Delete, Left, Right, Home and End
/// edit as usual; Enter submits and ends editing; Escape or a click elsewhere ends editing.
/// Line breaks, control characters and invalid UTF-8 are not taken.
class InputField : public Selectable, public PointerClickHandler, public UiDrawable {
 public:
  /// The label that shows the text.
  Ref<TextLabel> textComponent;
  /// Shown while the text is empty (its component enabled then).
  Ref<Graphic> placeholder;
  /// Most characters (code points) taken; 0 for no limit.
  int characterLimit = 0;
  Color caretColor{0.1f, 0.1f, 0.1f, 1};        ///< the caret while focused
  Color selectionColor{0.65f, 0.8f, 1, 0.75f};  ///< behind selected text

  /// Raised with the new text after every change (typing or SetText).
  WiredEvent<std::string> onValueChanged;
  /// Raised with the text when Enter is pressed.
  WiredEvent<std::string> onSubmit;
  /// Raised with the text whenever editing ends.
  WiredEvent<std::string> onEndEdit;

  const std::string& Text() const { return text_; }  ///< UTF-8
  /// Sets the text (cut to the limit); raises onValueChanged when it changed.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);  ///< the same without the event

  bool IsFocused() const;       ///< takes typed text now
  void ActivateInputField();    ///< focuses it (when interactable), selecting all
  void DeactivateInputField();  ///< ends editing (raises onEndEdit)
  /// Caret and selection anchor, in characters from the start.
  int CaretPosition() const;
  int SelectionAnchor() const;  ///< equals the caret when nothing is selected

  /// Applies this frame's typed text and editing keys. The event system calls it while focused.
  void HandleKeyboard();

  void OnPointerClick(const PointerEventData& e) override;
  void OnSubmit() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void DrawUI(DrawList& list, const Affine2& localToDevice, float alpha) override;

 private:
  void Replace(const std::string& insert);
  void Changed(bool notify);
  void Refresh();
  std::string text_;
  std::size_t caret_ = 0;   ///< byte index, at a character boundary
  std::size_t anchor_ = 0;  ///< other end of the selection
};

/// UTF-8 helpers for text entry.
namespace utf8 {
/// Number of code points in valid UTF-8.
std::size_t Length(const std::string& s);
/// Byte index of the `n`-th code point (clamped to the end).
std::size_t ByteOf(const std::string& s, std::size_t n);
/// The typed text with invalid sequences, line breaks and control characters removed.
std::string Sanitize(const std::string& s, bool* hadInvalid = nullptr);
}  // namespace utf8

}  // namespace engine
