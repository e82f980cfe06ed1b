#include "game/data/SaveNotice.h"

#include "engine/core/Log.h"
#include "game/data/SaveSystem.h"
#include "game/data/Singleton.h"
#include "game/localisation/LocalisationSystem.h"

namespace game {

SaveNotice* SaveNotice::Instance() { return Singleton<SaveNotice>::Get(); }

void SaveNotice::OnCreate() {
  if (!Singleton<SaveNotice>::Claim(*this, SingletonRule::KeepFirst)) return;
  if (!notice) engine::Log::Warning("notice not assigned", this);
  if (!label) engine::Log::Warning("label not assigned", this);
  if (notice) notice->SetActive(false);
}

void SaveNotice::OnFrame() {
  const bool failing = !SaveSystem::Problem().empty();
  if (failing != shown_) Show(failing);
}

void SaveNotice::Show(bool shown) {
  shown_ = shown;
  // The text is looked up when shown: the language is chosen from the device at the first load.
  if (shown && label) label->SetText(LocalisationSystem::GetLocalisedValue(TEXT_KEY));
  if (notice) notice->SetActive(shown);
}

}  // namespace game
