#pragma once
// TutorialGuide: the tutorial's hints, one step at a time, each moving on when the player has done
// what it asks: walk, jump, stretch the body's springs in flight, shorten them. Then it praises
// the player and, a little later, is done (content-wired to the way back to the menu).
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "game/localisation/LocalisedText.h"
#include "game/player/ControlsManager.h"
#include "game/player/PlayerController.h"

namespace game {

class TutorialGuide : public engine::Component {
 public:
  enum class Step { Walk = 0, Jump = 1, Stretch = 2, Shorten = 3, Done = 4 };

  /// The character (content-set, required).
  engine::Ref<PlayerController> player;
  /// Its controls, read for walking and for the springs (content-set, required).
  engine::Ref<ControlsManager> controls;
  /// The label that shows the hint of the step (content-set, required).
  engine::Ref<LocalisedText> hint;
  /// Localisation key of each step's hint, by Step (content-set).
  std::array<std::string, 5> keys;
  /// Seconds each movement must be held (in total) to count: walking, stretching, shortening.
  float holdSeconds = 0.6f;
  /// Seconds the praise shows before the tutorial is done.
  float doneSeconds = 2.5f;
  /// Invoked once when the tutorial is done (content-wired).
  engine::WiredEvent<> onFinished;

  /// The step the player is on.
  Step CurrentStep() const { return step_; }

  /// The run ended (content-wired to the player's death): after the last lesson the tutorial is
  /// done at once; before it, the scene's own restart gives the player another go.
  void PlayerDied();

  /// Warns about a missing reference and shows the first hint.
  void OnStart() override;
  /// Moves through the steps.
  void OnFrame() override;

 private:
  void Show(Step step);
  void Finish();

  Step step_ = Step::Walk;
  float held_ = 0;  // seconds the current step's movement has been held
  bool finished_ = false;
};

}  // namespace game
