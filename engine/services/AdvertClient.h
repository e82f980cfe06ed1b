#pragma once
// AdvertClient: the game's client of a rewarded-advert network: initialise with the game's id, load
// an ad unit, show it full screen. Every answer comes later, on the main thread, to the listener
// handed in; an answer for a listener that has been destroyed meanwhile is dropped.
//
// The process's client is the simulated network (SimulatedAdNetwork) unless another is installed.
#include <memory>
#include <string>

namespace engine {

struct AdNetworkDef;

/// Why an initialisation failed.
enum class AdsInitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
/// Why a load failed.
enum class AdsLoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
/// Why a show failed.
enum class AdsShowError { Unknown, NotInitialized, NotReady, VideoPlayerError, InvalidArgument, NoConnection,
                          AlreadyShowing, InternalError };
/// How a shown advert ended.
enum class AdsShowCompletionState { Unknown, Skipped, Completed };

/// The enumerator's name, as logs show it ("NoFill").
const char* NameOf(AdsInitializationError error);
const char* NameOf(AdsLoadError error);
const char* NameOf(AdsShowError error);
const char* NameOf(AdsShowCompletionState state);

/// Carried by every listener: a network keeps only a watch on it, so a listener destroyed before its
/// answer is never called. Copies are listeners of their own.
class AdsListenerLife {
 public:
  /// Expires when the listener is destroyed.
  std::weak_ptr<const void> Watch() const { return token_; }

 protected:
  AdsListenerLife() = default;
  AdsListenerLife(const AdsListenerLife&) {}
  AdsListenerLife& operator=(const AdsListenerLife&) { return *this; }
  ~AdsListenerLife() = default;

 private:
  std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

/// Hears how an initialisation ended: exactly one of the two, once per Initialize.
class AdsInitializationListener : public AdsListenerLife {
 public:
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(AdsInitializationError error, const std::string& message) = 0;

 protected:
  ~AdsInitializationListener() = default;
};

/// Hears how a load ended: loaded or failed, once per Load.
class AdsLoadListener : public AdsListenerLife {
 public:
  virtual void OnLoadComplete(const std::string& adUnitId) = 0;
  virtual void OnLoadFailure(const std::string& adUnitId, AdsLoadError error, const std::string& message) = 0;

 protected:
  ~AdsLoadListener() = default;
};

/// Hears a show: started, maybe clicked, then completed; or failed instead.
class AdsShowListener : public AdsListenerLife {
 public:
  virtual void OnShowFailure(const std::string& adUnitId, AdsShowError error, const std::string& message) = 0;
  virtual void OnShowStart(const std::string& adUnitId) = 0;
  virtual void OnShowClick(const std::string& adUnitId) = 0;
  virtual void OnShowComplete(const std::string& adUnitId, AdsShowCompletionState state) = 0;

 protected:
  ~AdsShowListener() = default;
};

class AdvertClient {
 public:
  virtual ~AdvertClient() = default;

  /// Starts initialising with the game's id at the network (`testMode`: test adverts only). The
  /// listener (may be null) hears once, later. Every call answers, also after a first success.
  virtual void Initialize(const std::string& gameId, bool testMode, AdsInitializationListener* listener) = 0;
  /// True once an initialisation has completed in this process.
  virtual bool IsInitialized() const = 0;
  /// Starts loading an advert of `adUnitId`; the listener (may be null) hears once, later.
  virtual void Load(const std::string& adUnitId, AdsLoadListener* listener) = 0;
  /// Shows a loaded advert of `adUnitId` over the whole screen; the listener (may be null) hears
  /// its start, clicks and completion, or its failure. A shown advert is used up.
  virtual void Show(const std::string& adUnitId, AdsShowListener* listener) = 0;

  /// The process's client: the one installed, else the simulated network with Configure's
  /// settings. Main thread, while an engine runs.
  static AdvertClient& Instance();
  /// Sets the simulated network's settings and drops the client made before.
  static void Configure(const AdNetworkDef& def);
  /// Makes `client` the process's client (tests; another network), dropping the one before.
  static void Install(std::unique_ptr<AdvertClient> client);
  /// Drops the process's client; the next Instance makes a fresh one from the last settings.
  static void Shutdown();
};

}  // namespace engine
