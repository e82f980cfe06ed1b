#pragma once
// SaveNotice: a small line on screen for as long as progress cannot be saved (the data folder
// takes no files, the save file is kept unread, or the last save failed).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace game {

class SaveNotice : public engine::Component {
 public:
  /// Localisation key of the notice's text.
  static constexpr const char* TEXT_KEY = "notice.progressNotSaved";

  /// What is shown while saving fails, hidden otherwise (content-set; below this object).
  engine::Ref<engine::GameObject> notice;
  /// The label that gets the text of TEXT_KEY when the notice is shown (content-set).
  engine::Ref<engine::TextLabel> label;

  /// The surviving instance, or nullptr.
  static SaveNotice* Instance();

  /// The first instance survives scene loads; a later one destroys its own object. Hides the notice.
  void OnCreate() override;
  /// Shows or hides the notice as the save system's problem comes and goes.
  void OnFrame() override;

 private:
  void Show(bool shown);

  bool shown_ = false;
};

}  // namespace game
