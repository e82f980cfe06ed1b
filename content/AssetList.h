#pragma once
// AssetList and Listed<T>: a catalogue's data assets list themselves as they are made, so the
// catalogue reaches every one of them (their OnCreate) without a second, hand-kept list.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/DataAsset.h"

namespace content {

/// The data assets of a catalogue, in the order they were made. They must outlive the list.
class AssetList {
 public:
  void Add(engine::DataAsset& asset) { assets_.push_back(&asset); }
  /// Calls OnCreate on every asset in order; once, after content has given them their values.
  void CreateAll() const {
    for (engine::DataAsset* a : assets_) a->OnCreate();
  }
  std::size_t Size() const { return assets_.size(); }
  engine::DataAsset& At(std::size_t i) const { return *assets_[i]; }

 private:
  std::vector<engine::DataAsset*> assets_;
};

/// A data asset of type T that adds itself to `list` when it is made.
template <class T>
struct Listed : T {
  template <class... Args>
  explicit Listed(AssetList& list, Args&&... args) : T(std::forward<Args>(args)...) {
    list.Add(*this);
  }
};

}  // namespace content
