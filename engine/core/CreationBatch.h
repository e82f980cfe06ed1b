#pragma once
// CreationBatch: holds creation hooks back while an object tree is built, as a scene load does.
namespace engine {

class Engine;

/// While a batch lives, objects and components made or activated on its engine wait; when the
/// outermost batch goes, each waiting object, in creation order, gets OnCreate (and OnEnable) for
/// its components, so every field is set before any hook runs. Batches nest. The hooks run in the
/// destructor, so a builder that throws still ends its batch: what it made so far is created and
/// the engine stops batching.
class CreationBatch {
 public:
  /// A batch on the current engine.
  CreationBatch();
  /// A batch on `engine`, which must outlive it.
  explicit CreationBatch(Engine& engine);
  /// Ends the batch; the outermost one runs the hooks that waited.
  ~CreationBatch();
  CreationBatch(const CreationBatch&) = delete;
  CreationBatch& operator=(const CreationBatch&) = delete;

 private:
  Engine& engine_;
};

}  // namespace engine
