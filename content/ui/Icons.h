#pragma once
// Pictures made in code that several screens and the world share: stars and coins.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace content::icons {

/// A star of `points` tips pointing up: tips `outer`, notches `inner` pixels from its centre.
std::shared_ptr<const engine::Sprite> Star(float outer, float inner, int points, const std::string& name);
/// The five-pointed star of earned stars and star counts, 100 pixels across.
std::shared_ptr<const engine::Sprite> StarIcon();

/// A star image of `size` canvas units at `position` from the centre of `parent`.
engine::Image& MakeStar(engine::GameObject& parent, engine::Vec2 position, float size, engine::Color color);
/// A coin image (a gold disc with a darker rim) of `size` canvas units at `position`.
engine::Image& MakeCoin(engine::GameObject& parent, engine::Vec2 position, float size);

}  // namespace content::icons
