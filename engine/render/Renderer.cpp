#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {
namespace {
std::uint64_t nextSerial = 1;
std::vector<Renderer*>& List() {
  static std::vector<Renderer*> list;
  return list;
}
}  // namespace

Renderer::Renderer() : serial_(nextSerial++) {}

const std::vector<Renderer*>& Renderer::Visible() { return List(); }

void Renderer::OnEnable() { List().push_back(this); }

void Renderer::OnDisable() { std::erase(List(), this); }

}  // namespace engine
