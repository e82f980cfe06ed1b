/*
 * Ties the engine's batch depth to a scope: construction calls BeginBatch, destruction calls
 * EndBatch.
 */
#include "engine/core/CreationBatch.h"

#include "engine/core/Engine.h"

namespace engine {

CreationBatch::CreationBatch() : CreationBatch(Engine::Current()) {}

CreationBatch::CreationBatch(Engine& engine) : engine_(engine) { engine_.BeginBatch(); }

CreationBatch::~CreationBatch() { engine_.EndBatch(); }

}  // namespace engine
