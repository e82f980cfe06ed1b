#pragma once
// LocalTransport: the game services in process: the server's own logic on a SQLite file in the
// data folder, so the game signs in, keeps names and ranks scores with no network at all.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/services/ServicesTransport.h"

namespace engine {

class LocalTransport : public ServicesTransport {
 public:
  /// `database`: the SQLite file (made on Open); `forbiddenWords`: one forbidden name a line.
  LocalTransport(std::filesystem::path database, std::string forbiddenWords);
  ~LocalTransport() override;

  void Open() override;
  ServicesResponse Exchange(const ServicesRequest& request) override;
  std::string Origin() const override { return "local"; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::filesystem::path database_;
  std::string forbiddenWords_;
};

}  // namespace engine
