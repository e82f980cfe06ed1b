/*
 * Walks the entries from LevelFolder::Read in the order given and turns each into an "ok" line or
 * a refusal. A refusal ends the walk at once, while a warning about star order goes to `err` and
 * leaves the result true.
 */
#include "content/levels/LevelCheck.h"

#include <algorithm>
#include <string>

#include "content/Scenes.h"
#include "content/levels/LevelFolder.h"

namespace content {

bool LevelCheck::Run(const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
  std::string folderError;
  const std::vector<LevelEntry> files = LevelFolder::Read(folder, &folderError);
  if (!folderError.empty()) {
    err << folderError << "\n";
    return false;
  }
  if (files.empty()) {
    err << folder.string() << ": holds no level files\n";
    return false;
  }
  int before = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const LevelEntry& e = files[i];
    // The entry's own error is printed as it stands, without the file prefix that the messages
    // below add.
    if (!e.level) {
      err << e.error << "\n";
      return false;
    }
    // A level's name is also its scene's name, so even a well-formed file fails on a clash.
    if (IsFixedScene(e.name)) {
      err << e.file.string() << ": cannot be a level: \"" << e.name << "\" is the name of another scene\n";
      return false;
    }
    const int stars = e.level->requiredStars;
    if (i == 0 && stars != 0)
      err << e.file.string() << ": requiredStars: warning: the first level needs " << stars << " stars; it should need none\n";
    else if (stars < before)
      err << e.file.string() << ": requiredStars: warning: " << stars << " is fewer than the " << before
          << " the level before it needs\n";
    before = std::max(before, stars);
    out << e.file.string() << ": ok\n";
  }
  return true;
}

}  // namespace content
