#pragma once
// The game's colours. Every widget and scene takes its colours from here so the look stays one.
#include "engine/core/Math.h"

namespace content::palette {

inline constexpr engine::Color SKY_TOP = engine::Color::Bytes(70, 140, 214);
inline constexpr engine::Color SKY_BOTTOM = engine::Color::Bytes(186, 226, 246);
inline constexpr engine::Color CLOUD = engine::Color::Bytes(246, 250, 255);
inline constexpr engine::Color GROUND = engine::Color::Bytes(122, 88, 58);
inline constexpr engine::Color GRASS = engine::Color::Bytes(96, 170, 72);
inline constexpr engine::Color INK = engine::Color::Bytes(34, 40, 56);        ///< dark text
inline constexpr engine::Color PAPER = engine::Color::Bytes(250, 248, 240);   ///< light text, panels
inline constexpr engine::Color SHADOW = engine::Color::Bytes(20, 40, 80, 110);
inline constexpr engine::Color ACCENT = engine::Color::Bytes(255, 176, 59);   ///< buttons, stars
inline constexpr engine::Color ACCENT_DARK = engine::Color::Bytes(214, 120, 28);
inline constexpr engine::Color PANEL = engine::Color::Bytes(28, 36, 58, 215);
inline constexpr engine::Color STAR_OFF = engine::Color::Bytes(90, 98, 120);
inline constexpr engine::Color DANGER = engine::Color::Bytes(222, 72, 64);

// The character and the things it meets.
inline constexpr engine::Color SKIN = engine::Color::Bytes(246, 204, 168);
inline constexpr engine::Color SKIN_SHADE = engine::Color::Bytes(214, 164, 128);  ///< the far arm and leg
inline constexpr engine::Color SUIT = engine::Color::Bytes(58, 120, 196);       ///< flight suit
inline constexpr engine::Color SUIT_SHADE = engine::Color::Bytes(40, 86, 150);
inline constexpr engine::Color BOOT = engine::Color::Bytes(70, 52, 44);
inline constexpr engine::Color HAIR = engine::Color::Bytes(92, 58, 38);
inline constexpr engine::Color GOGGLES = engine::Color::Bytes(255, 196, 72);
inline constexpr engine::Color FEATHER = engine::Color::Bytes(252, 250, 244);
inline constexpr engine::Color FEATHER_SHADE = engine::Color::Bytes(204, 214, 232);  ///< the far wing, the feather rows
inline constexpr engine::Color BALLOON_RED = engine::Color::Bytes(236, 84, 92);
inline constexpr engine::Color BALLOON_YELLOW = engine::Color::Bytes(255, 206, 70);
inline constexpr engine::Color BALLOON_GREEN = engine::Color::Bytes(110, 200, 120);
inline constexpr engine::Color STRING = engine::Color::Bytes(240, 240, 240, 200);

// A level's obstacles and its goal.
inline constexpr engine::Color ROCK = engine::Color::Bytes(92, 96, 112);
inline constexpr engine::Color ROCK_EDGE = engine::Color::Bytes(60, 62, 76);
inline constexpr engine::Color TRACK = engine::Color::Bytes(250, 248, 240, 70);  ///< a moving obstacle's way
inline constexpr engine::Color GOAL_GLOW = engine::Color::Bytes(255, 214, 90, 90);
inline constexpr engine::Color POLE = engine::Color::Bytes(236, 232, 222);

}  // namespace content::palette
