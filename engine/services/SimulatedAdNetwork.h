#pragma once
// SimulatedAdNetwork: an advert network that behaves like a real one without leaving the machine.
// Initialisation answers after a short delay and fails without a game id; loads take a moment;
// showing covers the screen with a full-screen advert that counts down, can be closed once the
// countdown is over, and then reports completion. Any step can be made to fail on purpose, to try
// the game's error handling. Times are real seconds (a paused game does not stop an advert).
#include <memory>
#include <string>

#include "engine/services/AdvertClient.h"

namespace engine {

struct AdNetworkDef {
  double initializeSeconds = 0.5;  ///< until an initialisation answers
  double loadSeconds = 1.0;        ///< until a load answers
  double countdownSeconds = 5.0;   ///< an advert's length: it can be closed after this
  bool failInitialize = false;     ///< every initialisation fails (InternalError)
  bool failLoad = false;           ///< every load fails (NoFill)
  bool failShow = false;           ///< every show fails (VideoPlayerError)

  /// Sets the failures from a list like "initialize,load,show" ("init" will do; "" sets none).
  /// False, naming the bad step in `error`, for anything else.
  bool SetFailures(const std::string& steps, std::string* error);
};

class SimulatedAdNetwork : public AdvertClient {
 public:
  explicit SimulatedAdNetwork(AdNetworkDef def = {});
  ~SimulatedAdNetwork() override;
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  void Initialize(const std::string& gameId, bool testMode, AdsInitializationListener* listener) override;
  bool IsInitialized() const override;
  void Load(const std::string& adUnitId, AdsLoadListener* listener) override;
  void Show(const std::string& adUnitId, AdsShowListener* listener) override;

  /// Whether an advert covers the screen now.
  bool Showing() const;
  /// The settings in use; changes apply to later calls.
  AdNetworkDef& Settings();

 private:
  struct Core;
  std::shared_ptr<Core> core_;
};

}  // namespace engine
