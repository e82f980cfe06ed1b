#pragma once
// OnScreenKeyboard: keys drawn on the screen that type into a text field, for touch and for a
// controller (which cannot type). Each key is a button content-wired to Type with its character;
// Shift makes the next letter a capital, as on a phone: it is on while the field is empty and goes
// off after a letter. The keys show their letters in the case they would type.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"

namespace game {

class OnScreenKeyboard : public engine::Component {
 public:
  /// A character key: what it types and the label that shows it.
  struct Key {
    std::string characters;              ///< ASCII; letters are typed in the shift's case
    engine::Ref<engine::TextLabel> caption;
  };

  /// The field typed into (content-set).
  engine::Ref<engine::InputField> target;
  /// The character keys, whose captions follow the shift (content-set).
  std::vector<Key> keys;
  /// The next letter is a capital.
  bool shift = true;

  /// Shift on exactly when the field is empty; the captions in its case.
  void OnEnable() override;

  /// Adds `characters` at the end of the field (letters in the shift's case; the field's character
  /// limit holds); a letter turns the shift off. Content-wired to a key.
  void Type(std::string characters);
  /// Removes the field's last character; an emptied field turns the shift on. Content-wired.
  void Backspace();
  /// Turns the shift on or off. Content-wired.
  void ToggleShift();

 private:
  void SetShift(bool on);
  std::string Cased(const std::string& characters) const;
};

}  // namespace game
