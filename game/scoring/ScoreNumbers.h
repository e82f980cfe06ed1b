#pragma once
// ScoreNumbers: the number forms of the score displays and the integer conversions of the modes.
#include <cstdint>
#include <string>

namespace game {

class ScoreNumbers {
 public:
  /// The value rounded to the nearest whole number (halves to the even neighbour) in plain
  /// decimal digits: 249.5 and 250.5 both give "250", -3.2 gives "-3", -0.4 gives "0".
  static std::string WholeNumber(float value);
  /// value x 100 in single precision, in whole-number form, followed by "%": 0.456 gives "46%".
  static std::string Percentage(float value);
  /// Rounded to the nearest integer, halves to even; saturates at the 32-bit limits, NaN gives 0.
  static std::int32_t RoundToInt(float value);
  /// Truncated toward zero; saturates at the 32-bit limits, NaN gives 0.
  static std::int32_t TruncateToInt(float value);
};

}  // namespace game
