/*
 * Puts a camera on an object of its own and returns the camera component, set up from the given
 * definition.
 */
#include "content/world/MainCamera.h"

namespace content {

engine::Camera& MakeMainCamera(engine::Scene& scene, const MainCameraDef& def) {
  auto& o = scene.CreateObject("Main Camera");
  o.SetTag("MainCamera");
  o.transform().SetPosition({def.position, -10});
  auto& cam = o.AddComponent<engine::Camera>();
  cam.SetOrthographicSize(def.size);
  cam.backgroundColor = def.background;
  return cam;
}

}  // namespace content
