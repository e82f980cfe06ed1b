#pragma once
// Physics layers shared by the scenes and prefabs.

namespace content {

/// The ground: terrain blocks, ledges and flat sandbox ground. The only layer the score counter's
/// ray hits.
inline constexpr int GROUND_LAYER = 12;

}  // namespace content
