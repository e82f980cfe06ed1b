/*
 * Simulates an advert network inside the running game: calls queue answers with a due time, and
 * the advert screen's frame hook hands out those that are due. Initialisation must have succeeded
 * before Load can, and each Show uses up a loaded unit. The public class works on a shared Core
 * that owns the queue, the loaded ids, the shown advert and the screen. Queued answers and screen
 * hooks hold the Core weakly, so it can end with the network.
 */
#include "engine/services/SimulatedAdNetwork.h"

#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/services/AdvertScreen.h"

namespace engine {
namespace {

/// A listener held by a watch: called only while it lives (and, for engine objects, is not destroyed).
template <class L>
struct Held {
  L* listener = nullptr;
  std::weak_ptr<const void> watch;

  explicit Held(L* l) : listener(l) {
    if (l) watch = l->Watch();
  }
  L* Get() const {
    // An expired watch means the memory may be gone, so it is tested before the listener is
    // touched. An engine object can be destroyed while its watch still holds, hence the second
    // test.
    if (!listener || watch.expired()) return nullptr;
    if (auto* o = dynamic_cast<const Object*>(listener); o && !o->IsAlive()) return nullptr;
    return listener;
  }
};

}  // namespace

bool AdNetworkDef::SetFailures(const std::string& steps, std::string* error) {
  // Cleared first, so the list replaces earlier choices. Steps must match exactly, without spaces,
  // and empty ones are skipped; "load,foo" returns false with failLoad already set.
  failInitialize = failLoad = failShow = false;
  std::stringstream list(steps);
  std::string step;
  while (std::getline(list, step, ',')) {
    if (step == "init" || step == "initialize")
      failInitialize = true;
    else if (step == "load")
      failLoad = true;
    else if (step == "show")
      failShow = true;
    else if (!step.empty()) {
      if (error) *error = "unknown advert step '" + step + "' (use initialize, load or show)";
      return false;
    }
  }
  return true;
}

struct SimulatedAdNetwork::Core : std::enable_shared_from_this<Core> {
  struct Answer {
    double due;
    std::function<void()> deliver;
  };
  struct Shown {
    std::string adUnitId;
    Held<AdsShowListener> listener;
  };

  AdNetworkDef def;
  bool initialized = false;
  bool testMode = true;
  std::set<std::string> loaded;
  std::optional<Shown> shown;
  std::vector<Answer> answers;
  Ref<AdvertScreen> screen;
  const Engine* screenEngine = nullptr;

  static double Now() { return Time::RealtimeSinceStartup(); }

  /// The screen in the running engine, made on first need. A new engine (tests) starts afresh:
  /// what was under way went with the old one.
  AdvertScreen* Screen() {
    if (!Engine::Exists()) {
      Log::Error("The advert network needs a running engine");
      return nullptr;
    }
    Engine& engine = Engine::Current();
    if (!screen || screenEngine != &engine) {
      // A change of engine drops the queue; a missing screen in the same engine is replaced and
      // the queue kept.
      if (screenEngine && screenEngine != &engine) {
        answers.clear();
        shown.reset();
      }
      AdvertScreen& s = AdvertScreen::Create(engine.Scenes().PersistentScene());
      std::weak_ptr<Core> self = weak_from_this();
      s.onFrame = [self] {
        if (auto core = self.lock()) core->Deliver();
      };
      s.onClick = [self] {
        if (auto core = self.lock()) core->Clicked();
      };
      s.onClose = [self] {
        if (auto core = self.lock()) core->Closed();
      };
      screen = s;
      screenEngine = &engine;
    }
    return screen.get();
  }

  void Later(double seconds, std::function<void()> deliver) {
    // Needed even for calls that show nothing, because the screen's frame hook drives Deliver.
    // Without an engine the answer is dropped and the listener hears nothing.
    if (!Screen()) return;
    answers.push_back({Now() + seconds, std::move(deliver)});
  }

  /// Hands out every answer that is due, in the order the calls were made.
  void Deliver() {
    const double now = Now();
    // Due answers leave the queue before the first is called, because a listener that calls Load
    // or Show grows `answers`, which would invalidate an iterator still in use.
    std::vector<Answer> due;
    for (auto it = answers.begin(); it != answers.end();) {
      if (it->due <= now) {
        due.push_back(std::move(*it));
        it = answers.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& a : due) a.deliver();  // an answer may make new calls: they join `answers`
  }

  void Clicked() {
    if (!shown) return;
    if (auto* l = shown->listener.Get()) l->OnShowClick(shown->adUnitId);
  }

  void Closed() {
    if (!shown) return;
    Deliver();  // the start is told before the end, however short the advert
    // Moved out and cleared before the listener is told, so a Show made from OnShowComplete is not
    // refused as AlreadyShowing.
    Shown s = std::move(*shown);
    shown.reset();
    if (auto* l = s.listener.Get()) l->OnShowComplete(s.adUnitId, AdsShowCompletionState::Completed);
  }
};

SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkDef def) : core_(std::make_shared<Core>()) { core_->def = def; }

SimulatedAdNetwork::~SimulatedAdNetwork() {
  if (AdvertScreen* s = core_->screen.get()) {
    s->Close();
    s->onFrame = s->onClick = s->onClose = nullptr;
    // The screen lives in an engine's scene, so it is destroyed only while that same engine is the
    // current one.
    if (Engine::Exists() && core_->screenEngine == &Engine::Current()) Destroy(s->gameObject());
  }
}

void SimulatedAdNetwork::Initialize(const std::string& gameId, bool testMode, AdsInitializationListener* listener) {
  Held<AdsInitializationListener> held(listener);
  std::weak_ptr<Core> self = core_;
  // The delay is fixed now, but failInitialize is read when the answer comes due. A failure leaves
  // `initialized` as it was.
  core_->Later(core_->def.initializeSeconds, [self, held, gameId, testMode] {
    auto core = self.lock();
    if (!core) return;
    AdsInitializationListener* l = held.Get();
    if (gameId.empty()) {
      if (l) l->OnInitializationFailed(AdsInitializationError::InvalidArgument, "No game id was given");
    } else if (core->def.failInitialize) {
      if (l) l->OnInitializationFailed(AdsInitializationError::InternalError, "Initialisation failed (injected failure)");
    } else {
      core->initialized = true;
      core->testMode = testMode;
      if (l) l->OnInitializationComplete();
    }
  });
}

bool SimulatedAdNetwork::IsInitialized() const { return core_->initialized; }

void SimulatedAdNetwork::Load(const std::string& adUnitId, AdsLoadListener* listener) {
  Held<AdsLoadListener> held(listener);
  std::weak_ptr<Core> self = core_;
  // Readiness is taken at the call: a load made too early fails even if initialisation completes
  // before its answer goes out. That failure has no delay but still waits for Deliver.
  const bool ready = core_->initialized;
  core_->Later(ready ? core_->def.loadSeconds : 0, [self, held, adUnitId, ready] {
    auto core = self.lock();
    if (!core) return;
    AdsLoadListener* l = held.Get();
    if (!ready) {
      if (l) l->OnLoadFailure(adUnitId, AdsLoadError::InitializeFailed, "The advert network is not initialised");
    } else if (adUnitId.empty()) {
      if (l) l->OnLoadFailure(adUnitId, AdsLoadError::InvalidArgument, "No ad unit id was given");
    } else if (core->def.failLoad) {
      if (l) l->OnLoadFailure(adUnitId, AdsLoadError::NoFill, "No advert to show (injected failure)");
    } else {
      core->loaded.insert(adUnitId);
      if (l) l->OnLoadComplete(adUnitId);
    }
  });
}

void SimulatedAdNetwork::Show(const std::string& adUnitId, AdsShowListener* listener) {
  Held<AdsShowListener> held(listener);
  std::weak_ptr<Core> self = core_;
  // Refusals go through the queue too, so the listener is not called from inside Show. The queued
  // lambda copies what it needs.
  auto fail = [&](AdsShowError error, std::string message) {
    core_->Later(0, [self, held, adUnitId, error, message] {
      if (auto* l = held.Get(); l && !self.expired()) l->OnShowFailure(adUnitId, error, message);
    });
  };
  if (!core_->initialized) return fail(AdsShowError::NotInitialized, "The advert network is not initialised");
  // Comes before `shown` is tested, because a new engine clears it here; an advert lost with the
  // old engine must not block this one.
  AdvertScreen* screen = core_->Screen();
  if (!screen) return;
  if (core_->shown) return fail(AdsShowError::AlreadyShowing, "An advert is showing already");
  if (!core_->loaded.count(adUnitId)) return fail(AdsShowError::NotReady, "Ad unit " + adUnitId + " is not loaded");
  // Taken before the injected failure is tested, so a failed playback also uses up the load and
  // the unit must be loaded again.
  core_->loaded.erase(adUnitId);
  if (core_->def.failShow) return fail(AdsShowError::VideoPlayerError, "The advert could not be played (injected failure)");

  core_->shown = Core::Shown{adUnitId, held};
  screen->Open(core_->testMode ? "Test advert" : "Advert", core_->def.countdownSeconds);
  core_->Later(0, [self, held, adUnitId] {
    if (auto* l = held.Get(); l && !self.expired()) l->OnShowStart(adUnitId);
  });
}

bool SimulatedAdNetwork::Showing() const { return core_->shown.has_value(); }

AdNetworkDef& SimulatedAdNetwork::Settings() { return core_->def; }

}  // namespace engine
