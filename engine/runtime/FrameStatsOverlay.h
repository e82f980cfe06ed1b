#pragma once
// FrameStatsOverlay: the frame-time read-out (F3) over the top left of the window: frames per
// second, the frame's milliseconds, and how many of them physics and drawing took, and the draw
// calls of the last frame.
#include <string>

#include "engine/render/Overlay.h"

namespace engine {

/// What one frame cost, as the main loop measured it.
struct FrameStats {
  double frameSeconds = 0;    ///< real time from the start of the last frame to the start of this one
  double physicsSeconds = 0;  ///< spent in physics steps
  double drawSeconds = 0;     ///< spent composing and handing over the frame to draw
  int drawCalls = 0;
};

/// Shown while registered as an overlay; the loop hands it each frame's figures.
class FrameStatsOverlay : public Overlay {
 public:
  FrameStatsOverlay();
  ~FrameStatsOverlay() override;
  FrameStatsOverlay(const FrameStatsOverlay&) = delete;
  FrameStatsOverlay& operator=(const FrameStatsOverlay&) = delete;

  /// Shows or hides the read-out.
  void SetShown(bool shown);
  bool Shown() const { return shown_; }
  /// Takes in a frame's figures; the text changes twice a second, from their means.
  void Add(const FrameStats& frame);
  /// Said after the figures (the renderer and whether it waits for the refresh).
  void SetDetail(std::string detail) { detail_ = std::move(detail); }
  /// The text shown now.
  const std::string& Text() const { return text_; }

  int OverlayOrder() const override;
  void DrawOverlay(DrawList& list, int width, int height) override;

 private:
  bool shown_ = false;
  FrameStats sum_;
  int frames_ = 0;
  std::string text_;
  std::string detail_;
};

}  // namespace engine
