/*
 * Checks a typed name and sends it to the game services. Each edit runs ValidateText, which sets
 * the submit button from IsNameValid. Submit validates again, waits for the send, hides the prompt
 * and then raises the two notifications. The forbidden words are loaded once in OnCreate; if that
 * fails, the prompt still works with an empty list.
 */
#include "game/online/NamePrompt.h"

#include <optional>
#include <regex>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/services/GameServices.h"
#include "game/online/BadWords.h"
#include "game/online/FailureText.h"
#include "game/online/SimpleLeaderboardManager.h"

namespace game {

// Keeping the source beside the result shows when `regex` has changed, and a pattern that failed
// to compile is not compiled and logged again for each keystroke.
struct NamePrompt::Pattern {
  std::string source;
  std::optional<std::regex> compiled;  // none when `source` is no valid pattern
};

NamePrompt::NamePrompt() = default;
// Defined here, where Pattern is a complete type, because destroying the unique_ptr to it needs
// that.
NamePrompt::~NamePrompt() = default;

void NamePrompt::OnCreate() {
  inputField = gameObject().GetComponentInChildren<engine::InputField>();
  submitButton = gameObject().GetComponentInChildren<engine::Button>();

  std::optional<std::string> text = engine::Resources::LoadText("badwords");
  if (!text) {
    engine::Log::Error("Could not load \"badwords\" file.", this);
    return;
  }
  std::string error;
  std::optional<std::vector<std::string>> words = BadWords::Parse(*text, &error);
  if (!words) {
    engine::Log::Error("Could not load \"badwords\" file: " + error, this);
    return;
  }
  badWords.insert(badWords.end(), words->begin(), words->end());
  if (log) engine::Log::Info("Bad words loaded: " + std::to_string(badWords.size()), this);
}

void NamePrompt::OnStart() {
  // The suffix is cut off first because "#" is outside the default pattern and would make the name
  // invalid.
  if (engine::InputField* field = inputField.get()) field->SetText(SimpleLeaderboardManager::TrimName(SimpleLeaderboardManager::playerName));
}

void NamePrompt::OnEditText() { ValidateText(); }

bool NamePrompt::IsNameValid(const std::string& name) {
  // Counts characters, not bytes: "Jörg" is 4 long although UTF-8 stores it in 5 bytes. Both
  // limits are inclusive, so 3 and 10 pass by default and 11 does not.
  const auto n = static_cast<std::int64_t>(engine::utf8::Length(name));
  if (n < minCharacters || n > maxCharacters) return false;

  if (!pattern_ || pattern_->source != regex) {
    pattern_ = std::make_unique<Pattern>();
    pattern_->source = regex;
    try {
      pattern_->compiled.emplace(regex);
    } catch (const std::regex_error& e) {
      engine::Log::Error("The name pattern \"" + regex + "\" is not a valid regular expression: " + e.what(), this);
    }
  }
  // A pattern that does not compile lets no name through.
  if (!pattern_->compiled || !std::regex_search(name, *pattern_->compiled)) return false;

  // Only ASCII letters are lowered, and on a copy, so the name keeps its case. With "bad" in the
  // list, "BaD" is refused but "badger" passes.
  std::string lower = name;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const std::string& word : badWords)
    if (word == lower) return false;
  return true;
}

bool NamePrompt::ValidateText() {
  engine::InputField* field = inputField.get();
  // Without an input field the result is invalid, which also means that Submit can use the field
  // once this has passed.
  const bool valid = field && IsNameValid(field->Text());
  if (log) engine::Log::Info(valid ? "Validating text: Valid" : "Validating text: Invalid", this);
  if (engine::Button* submit = submitButton.get()) submit->interactable = valid;
  return valid;
}

void NamePrompt::SubmitClicked() { engine::Detach(Submit()); }

engine::Task<> NamePrompt::Submit() {
  if (!ValidateText()) co_return;
  // Copied before the wait, so typing during the send does not change the name that is sent and
  // logged.
  const std::string name = inputField->Text();
  // Listeners hear of the change only after the send has finished, so a leaderboard reload does
  // not overtake it.
  co_await SetPlayerName(name);
  engine::Log::Info("Player name set to: " + name, this);
  gameObject().SetActive(false);
  if (onNameChanged.HasHandlers()) onNameChanged.Raise();
  OnNameChangedU.Invoke();
}

// The name is taken by value, so the coroutine owns it while it is suspended.
engine::Task<> NamePrompt::SetPlayerName(std::string name) {
  try {
    co_await engine::GameServices::Instance().UpdatePlayerName(name);
  } catch (const std::exception& e) {
    engine::Log::Error("Could not set Player Name - " + FailureText::Of(e), this);
  }
}

void NamePrompt::CancelClicked() { SimpleLeaderboardManager::nameValidated = true; }

}  // namespace game
