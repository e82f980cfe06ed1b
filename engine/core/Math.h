#pragma once
// Small value types shared by every engine layer: 2D/3D vectors, colours and a few helpers.
#include <algorithm>
#include <cmath>

namespace engine {

/// Pi as a 32-bit float.
inline constexpr float PI = 3.14159265358979f;
/// Degrees to radians factor (32-bit).
inline constexpr float DEG2RAD = 0.017453292f;
/// Radians to degrees factor (32-bit).
inline constexpr float RAD2DEG = 57.29578f;

/// A 2D vector of 32-bit floats (world units unless said otherwise).
struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;

  /// Squared length.
  constexpr float SqrLength() const { return x * x + y * y; }
  /// Length.
  float Length() const { return std::sqrt(x * x + y * y); }
  /// Unit vector in the same direction; the zero vector when the length is 1e-5 or less.
  Vec2 Normalized() const {
    float len = Length();
    return len > 1e-5f ? Vec2{x / len, y / len} : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  /// z of the 3D cross product: a.x * b.y - a.y * b.x.
  static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  /// Unsigned angle between two vectors in degrees, 0..180; 0 when either is (nearly) zero.
  static float Angle(Vec2 from, Vec2 to) {
    float denom = std::sqrt(from.SqrLength() * to.SqrLength());
    if (denom < 1e-15f) return 0.0f;
    float d = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(d) * RAD2DEG;
  }
  /// Signed angle in degrees from `from` to `to`, counter-clockwise positive; +180 for opposite vectors.
  static float SignedAngle(Vec2 from, Vec2 to) {
    float sign = Cross(from, to) >= 0.0f ? 1.0f : -1.0f;
    return Angle(from, to) * sign;
  }
};

inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

/// A 3D vector of 32-bit floats; positions keep a z for draw depth and camera offsets.
struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;

  /// The x and y part.
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  /// Unit vector; zero when the length is 1e-5 or less.
  Vec3 Normalized() const {
    float len = Length();
    return len > 1e-5f ? Vec3{x / len, y / len, z / len} : Vec3{};
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

/// An RGBA colour with channels 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  /// The same colour with another alpha.
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  /// Colour from 0..255 channels.
  static constexpr Color Bytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

namespace Mathf {
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Inverse of Lerp: where v lies between a and b, clamped to 0..1; 0 when a equals b.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
/// Rounds to the nearest integer, halves to the even neighbour.
inline float RoundToEven(float v) { return std::nearbyint(v); }
}  // namespace Mathf

}  // namespace engine
