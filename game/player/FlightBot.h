#pragma once
// FlightBot: plays a run the way a player would, through the same input: it waits, jumps, and in
// the air works only the vertical control, steering the flight path towards the next target ahead
// (a level's balloons, then its goal: whatever is tagged "target") and pulling up when the ground
// comes close; what blocks the way it passes over, or under when the target lies below it. In the
// endless mode, or with no target ahead, it holds a low glide over the ground. When the run ends (or
// runs out of time) it reports what happened, once.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "game/data/BoolVariable.h"
#include "game/data/ControlTypeControllerSO.h"
#include "game/data/FloatVariable.h"
#include "game/player/PlayerController.h"

namespace game {

/// How a bot's run went.
struct FlightBotResult {
  std::string scene;     ///< the scene it was asked to play
  float score = 0;       ///< the run's score when it ended (a level's fraction, or points)
  int stars = -1;        ///< a level's stars for that score; -1 in the endless mode
  float distance = 0;    ///< how far the body came along x, world units
  float time = 0;        ///< game seconds from the character's first frame to the end
  std::string cause;     ///< "goal", "crash", "limit" (left the playing area) or "time" (ran out)
};

class FlightBot : public engine::Component {
 public:
  /// The scene named in the result (content-set).
  std::string scene;
  /// Name of the character's root, which carries the PlayerController (content-set).
  std::string characterName;
  /// Name of the body part the bot measures and steers by (content-set).
  std::string bodyName;
  /// The run's score and dead flag (content-set).
  engine::Ref<FloatVariable> score;
  engine::Ref<BoolVariable> isDead;
  /// The control settings: an inverted vertical control is inverted back (content-set, optional).
  engine::Ref<ControlTypeControllerSO> controls;
  /// Whether the score is a level's (with stars) or endless points.
  bool levelScores = true;
  /// Seconds on the ground before the jump.
  float jumpDelay = 0.6f;
  /// Seconds of those it walks towards the edge before it jumps: a run-up launches a longer
  /// flight (0: a standing jump).
  float runUp = 0;
  /// Game seconds after which a run that has not ended is reported as "time".
  float timeLimit = 240;
  /// Seconds after the end at which the result is read (the goal's share and the best settle at
  /// once; this lets the end be seen in a picture).
  float reportDelay = 0.1f;

  // --- the steering: the vertical control from the flight path's error ---
  float pathGain = 2.5f;      ///< control per radian of flight-path error
  float maxUp = 0.3f;         ///< the most it pulls up (down goes to -1): more stalls the wings into a dive
  float minClearance = 1.6f;  ///< below this height over what is beneath (now or soon), it climbs
  float lookAhead = 0.8f;     ///< seconds ahead along the flight path it looks for what is in the way
  float cruiseHeight = 5;     ///< with no target ahead: the height held over the ground
  float cruiseDive = 8;       ///< degrees: with no target ahead, the steepest way down to that height
  float steepestDive = 55;    ///< degrees: the flight path it aims for is kept within these
  float steepestClimb = 25;

  /// Called once, when the run is over (content-set).
  std::function<void(const FlightBotResult&)> onFinished;

  /// The vertical control for a flight path `path` (radians) when `wanted` is the path aimed for.
  float Steer(float wanted, float path) const;

  void OnFrame() override;

 private:
  bool Bind();
  void Fly();
  float WantedPath(engine::Vec2 at, engine::Vec2 velocity) const;
  void Finish(const std::string& cause);

  engine::Ref<PlayerController> player_;
  engine::Ref<engine::RigidBody> body_;
  float time_ = 0;
  float startX_ = 0;
  float endedAt_ = -1;
  float endScore_ = 0;
  bool finished_ = false;
};

}  // namespace game
