#pragma once
// Fixture of the online screens as a player meets them: the game's scenes on the headless engine at
// 1920 x 1080, found by object name, pressed by pointer, keys and controller buttons, with frames
// that let real time pass while the services or the advert network answer.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/data/PlayerData.h"
#include "tests/support/GameTest.h"

namespace onlinecontent {

class OnlineContentTest : public testsupport::GameTest {
 protected:
  static constexpr float DT = 1.0f / 60;
  static constexpr int FADE = 65;  // frames that cover a one-second fade

  OnlineContentTest();
  ~OnlineContentTest() override;

  /// Loads `scene` (the tutorial already shown) and runs past its fade-in.
  void Open(const char* scene);
  /// The active object named `name` in any loaded scene or the persistent one; fails the test
  /// (throws) when there is none.
  engine::GameObject& Find(const std::string& name);
  /// Whether an object named `name` exists and is active in the hierarchy.
  bool Shown(const std::string& name);
  /// The active object named `name`, or nullptr.
  engine::GameObject* Lookup(const std::string& name);
  template <class T>
  T& On(const std::string& name) {
    return *Find(name).GetComponent<T>();
  }
  /// A tap on the middle of the object's rectangle (down, then up a frame later).
  void Tap(engine::GameObject& object);
  void Tap(const std::string& name) { Tap(Find(name)); }
  /// A key pressed for a frame, with the button it stands for (Enter: Submit, Escape: Cancel).
  void Key(engine::Key key);
  /// A controller button ("Submit", "Cancel", "NavigateDown"...) pressed for a frame.
  void Pad(const std::string& button);
  /// Text typed on the physical keyboard in one frame.
  void Type(const std::string& text);
  /// Runs frames, with a little real time between them, until `done` holds or `seconds` of real
  /// time have passed; returns whether it holds.
  bool RunUntil(const std::function<bool()>& done, double seconds = 30);
  /// Writes the save file as a returning player's (no migrations due), with `record`'s values.
  void SaveRecord(game::PlayerData record);
  /// Runs until the sign-in manager has fetched the player's name.
  bool AwaitSignIn();
  /// Each row of the shown leaderboard panel as "rank name score", e.g. "#2 Ann 320".
  std::vector<std::string> BoardLines();
  /// Index of the shown leaderboard's row in the player's colour, -1 when none.
  int PlayerRow();
  /// Runs until one more "Updated Leaderboard" than `before` has been logged.
  bool AwaitUpdate(int before);
  int Updates() const;
};

}  // namespace onlinecontent
