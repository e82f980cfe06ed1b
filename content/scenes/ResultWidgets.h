#pragma once
// The pieces the play modes show their scores with, on the screen during play and on the result
// panel: the plate the score sits on, a row of three stars, the best, a "New best!" badge and the
// coins a run earned.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/GameEvent.h"
#include "game/scoring/HighscoreScript.h"
#include "game/scoring/StarsScript.h"

namespace content {

/// A dark rounded plate of `size` canvas units in the top left corner of `parent`, letting pointers
/// through to the play behind it.
engine::GameObject& MakeScorePlate(engine::GameObject& parent, const char* name, engine::Vec2 size);

struct StarRowDef {
  engine::Vec2 position{};                 ///< the row's centre from its parent's, canvas units
  float size = 64;                         ///< one star, canvas units
  engine::Ref<game::GameEvent> refreshOn{};  ///< optional: recoloured whenever this is raised
};

/// Three stars coloured by the run's score (one from 20 %, two from 50 %, three at 100 %).
game::StarsScript& StarRow(engine::GameObject& parent, const StarRowDef& def);

struct BestLineDef {
  engine::Vec2 anchor{0.5f, 0.5f};         ///< the point of the parent it hangs from
  engine::Vec2 position{};                 ///< its centre from there, canvas units
  float fontSize = 44;
  bool levelBest = true;                   ///< the current level's best as a percentage; false: the endless best in points
  engine::Ref<game::GameEvent> refreshOn{};  ///< optional: rewritten whenever this is raised
};

/// "Best" and the best, side by side.
game::HighscoreScript& BestLine(engine::GameObject& parent, const BestLineDef& def);

/// A "New best!" badge at `position` of `parent`, hidden until NewHighscore is raised; `listener`
/// must be an object that is active when it is (the badge's own panel may not be yet).
void NewBestBadge(engine::GameObject& parent, engine::GameObject& listener, engine::Vec2 position);

/// "Coins" with a coin and the coins the last run earned, centred at `position`.
void CoinsEarned(engine::GameObject& parent, engine::Vec2 position);

}  // namespace content
