/*
 * Numbers renderers from 1 in creation order and lists them while enabled; overrides of OnEnable
 * and OnDisable must call these versions to stay listed correctly.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/detail/Registry.h"

namespace engine {
namespace {
std::uint64_t nextSerial = 1;
}  // namespace

Renderer::Renderer() : serial_(nextSerial++) {}

const std::vector<Renderer*>& Renderer::Visible() { return detail::Registry::Listed<Renderer>(); }

void Renderer::OnEnable() { detail::Registry::Enlist(*this); }

void Renderer::OnDisable() { detail::Registry::Delist(*this); }

}  // namespace engine
