#include "content/Catalogue.h"
#include "content/Scenes.h"

namespace content {

void BuildWelcomePage(engine::Scene& scene) {
  Assets();  // the shared assets exist before anything of the first scene runs
  scene.CreateObject("Welcome");
}

}  // namespace content
