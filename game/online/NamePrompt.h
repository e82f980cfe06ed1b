#pragma once
// NamePrompt: the panel in which the player chooses the name the online leaderboard shows. While the
// player types it tests the text (length, allowed characters, forbidden words) and lets the submit
// button work only for a valid name; on submit it sends the name to the service, closes itself and
// announces the change. It does not test the rename cooldown: only the player's own leaderboard row
// opens it, and only while the cooldown allows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/WiredEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/online/NameChanged.h"

namespace game {

class NamePrompt : public engine::Component {
 public:
  NamePrompt();
  ~NamePrompt() override;

  /// Raised without arguments after every submission; listeners add and remove themselves.
  static inline engine::Notification<>& onNameChanged = nameChangedNotification;
  /// Raised right after onNameChanged (content-wired).
  engine::WiredEvent<> OnNameChangedU;

  /// Write the optional lines of validation and list loading (content-set).
  bool log = false;
  /// Shortest valid name, characters (content-set).
  std::int32_t minCharacters = 3;
  /// Longest valid name, characters (content-set).
  std::int32_t maxCharacters = 10;
  /// The name entry: the first input field on the prompt's object or below it, taken on creation.
  engine::Ref<engine::InputField> inputField;
  /// The submit button: the first button on the prompt's object or below it, taken on creation (so
  /// it must come before any other button of the prompt).
  engine::Ref<engine::Button> submitButton;
  /// The forbidden names, lower-case, in the order of the "badwords" list (duplicates kept).
  std::vector<std::string> badWords;
  /// The pattern a whole name must match: the ASCII range "A" to "z" (letters and [ \ ] ^ _ `) and
  /// digits by default (content-set).
  std::string regex = "^([A-z0-9]+)$";

  /// Takes the field and the button and loads the forbidden words.
  void OnCreate() override;
  /// Fills the field with the fetched name without its suffix ("" when none was fetched).
  void OnStart() override;

  /// Validates the field's text (content-wired to its text-changed event).
  void OnEditText();
  /// Whether `name` has minCharacters to maxCharacters characters, matches `regex` and, lower-cased,
  /// is no forbidden word (whole names only: a longer name containing one is valid).
  bool IsNameValid(const std::string& name);
  /// Sends a valid name, logs it, hides the prompt and raises onNameChanged and OnNameChangedU;
  /// not awaited (content-wired to the submit button). A failed send still closes and announces.
  void SubmitClicked();
  /// Asks the service to store `name`; a failure is logged, and the operation completes all the same.
  engine::Task<> SetPlayerName(std::string name);
  /// Marks the name as seen (SimpleLeaderboardManager::nameValidated); closing is left to the scene.
  void CancelClicked();

 private:
  bool ValidateText();
  engine::Task<> Submit();

  struct Pattern;
  std::unique_ptr<Pattern> pattern_;  // `regex`, compiled when first needed and again when it changes
};

}  // namespace game
