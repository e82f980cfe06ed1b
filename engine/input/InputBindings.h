#pragma once
// InputBindings: what keys and controller buttons mean, as data. Content fills a table; the app
// hands it to the input device, which writes the named axes and buttons from it.
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

/// The buttons of a game controller, by position (south is A on most pads).
enum class PadButton { South, East, West, North, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight };
/// The sticks' axes of a game controller.
enum class PadAxis { LeftX, LeftY };

/// A table of bindings. Each axis named anywhere in it is written by the device whenever its
/// value changes: the held keys bound to it add up (clamped to -1..1); while they add up to 0,
/// the controller with the largest value counts, where a held button bound to the axis wins
/// over the stick. Values set by code or an input script stay until a device changes them.
struct InputBindings {
  /// A held key pushes `axis` by `value`.
  struct KeyAxis {
    Key key;
    std::string axis;
    float value = 1;
  };
  /// A held controller button pushes `axis` by `value`.
  struct ButtonAxis {
    PadButton button;
    std::string axis;
    float value = 1;
  };
  /// A stick axis moves `axis` (right and up are positive).
  struct StickAxis {
    PadAxis stick;
    std::string axis;
  };
  /// A key going down presses the named button for that frame.
  struct KeyPress {
    Key key;
    std::string button;
  };
  /// A controller button going down presses the named button for that frame.
  struct ButtonPress {
    PadButton button;
    std::string name;
  };

  std::vector<KeyAxis> keyAxes;
  std::vector<ButtonAxis> buttonAxes;
  std::vector<StickAxis> stickAxes;
  std::vector<KeyPress> keyPresses;
  std::vector<ButtonPress> buttonPresses;
  /// Stick values closer to rest than this count as rest (worn sticks drift).
  float stickDeadZone = 0.2f;

  /// Every axis the table names, each once, in the order first named.
  std::vector<std::string> Axes() const;
};

}  // namespace engine
