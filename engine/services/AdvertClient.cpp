/*
 * Keeps the one advert client of the process, and turns the advert enums into names. The client
 * and the settings are held together: Instance fills an empty slot with a simulated network built
 * from the settings, unless Install has put another client there. Configure, Install and Shutdown
 * all destroy the client held, so a reference got from Instance must not be kept across them.
 */
#include "engine/services/AdvertClient.h"

#include "engine/services/SimulatedAdNetwork.h"

namespace engine {
namespace {

struct Process {
  AdNetworkDef def;
  std::unique_ptr<AdvertClient> client;
};

Process& P() {
  static Process p;
  return p;
}

}  // namespace

const char* NameOf(AdsInitializationError error) {
  switch (error) {
    case AdsInitializationError::InternalError: return "InternalError";
    case AdsInitializationError::InvalidArgument: return "InvalidArgument";
    case AdsInitializationError::AdBlockerDetected: return "AdBlockerDetected";
    // Unknown and any value outside the enum leave the switch and share the return below.
    case AdsInitializationError::Unknown: break;
  }
  return "Unknown";
}

const char* NameOf(AdsLoadError error) {
  switch (error) {
    case AdsLoadError::InitializeFailed: return "InitializeFailed";
    case AdsLoadError::InternalError: return "InternalError";
    case AdsLoadError::InvalidArgument: return "InvalidArgument";
    case AdsLoadError::NoFill: return "NoFill";
    case AdsLoadError::Timeout: return "Timeout";
    case AdsLoadError::Unknown: break;
  }
  return "Unknown";
}

const char* NameOf(AdsShowError error) {
  switch (error) {
    case AdsShowError::NotInitialized: return "NotInitialized";
    case AdsShowError::NotReady: return "NotReady";
    case AdsShowError::VideoPlayerError: return "VideoPlayerError";
    case AdsShowError::InvalidArgument: return "InvalidArgument";
    case AdsShowError::NoConnection: return "NoConnection";
    case AdsShowError::AlreadyShowing: return "AlreadyShowing";
    case AdsShowError::InternalError: return "InternalError";
    case AdsShowError::Unknown: break;
  }
  return "Unknown";
}

const char* NameOf(AdsShowCompletionState state) {
  switch (state) {
    case AdsShowCompletionState::Skipped: return "Skipped";
    case AdsShowCompletionState::Completed: return "Completed";
    case AdsShowCompletionState::Unknown: break;
  }
  return "Unknown";
}

AdvertClient& AdvertClient::Instance() {
  auto& p = P();
  if (!p.client) p.client = std::make_unique<SimulatedAdNetwork>(p.def);
  return *p.client;
}

void AdvertClient::Configure(const AdNetworkDef& def) {
  auto& p = P();
  // The client made from the old settings goes first; an installed one goes as well.
  p.client.reset();
  p.def = def;
}

// Null empties the slot, so the next Instance builds the simulated network.
void AdvertClient::Install(std::unique_ptr<AdvertClient> client) { P().client = std::move(client); }

void AdvertClient::Shutdown() { P().client.reset(); }

}  // namespace engine
