/*
 * Reads the level's stored highscore and the star total once, on start, so later changes to either
 * leave the button as it is.
 */
#include "game/scenes/MenuLevelButton.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/data/GameLoaderSO.h"

namespace game {

void MenuLevelButton::OnStart() {
  LevelSO* l = level.get();
  if (!l) {
    engine::Log::Warning("level not assigned", this);
    return;
  }
  // The loader's thresholds, so the stars shown are the stars counted.
  const int earned = GameLoaderSO::HighscoreToStars(l->highscore);
  // The second bound keeps a star count above three from indexing past the array.
  for (int i = 0; i < earned && i < static_cast<int>(stars.size()); ++i)
    if (engine::Image* star = stars[static_cast<std::size_t>(i)].get()) star->color = activeStarColor;
  if (TotalStars && l->requiredStars <= TotalStars->Value())
    if (auto* button = GetComponent<engine::Button>()) button->interactable = true;
}

}  // namespace game
