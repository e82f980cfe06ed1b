/*
 * Holds one process-wide surface size, written by SetSize and read back by the getters.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {
int width = 1280;
int height = 720;
}  // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }
void Screen::SetSize(int w, int h) {
  // A minimised 0 x 0 surface is stored as 1 x 1, keeping width-over-height ratios finite.
  width = std::max(1, w);
  height = std::max(1, h);
}

}  // namespace engine
