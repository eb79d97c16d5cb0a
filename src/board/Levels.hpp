// SPDX-License-Identifier: MIT
// Levels: the editor scene's one holder of the catalogue, loaded from the level file when it is
// created and written back by the editor. The records, the reader and the writer are
// LevelRecords (levels/LevelRecords.hpp), which Levels derives from, so they read as
// Levels::Level, Levels::ReadLevelList and so on, the level file's own names.
#pragma once

#include <filesystem>
#include <string>

#include "levels/LevelRecords.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Levels : public Component, public LevelRecords {
  public:
    LevelList levels;
    // The level file, relative to the directory that holds Assets/.
    std::string path = "Assets/Resources/level.json";
    // The one live Levels of the editor scene; empty when there is none.
    static inline thread_local Ref<Levels> instance;

    // Replaces levels with the catalogue in the file at path. A missing, unreadable or broken
    // file leaves levels as it was, says why on stderr and returns false.
    bool LoadJSON();
    // Writes levels to the file at path, atomically. On failure the file keeps its old content,
    // the reason goes to stderr and the result is false.
    bool SaveJSON() const;

    // As above, with an explicit file instead of path resolved against the assets root.
    bool LoadJSON(const std::filesystem::path& file);
    bool SaveJSON(const std::filesystem::path& file) const;

  protected:
    // Applies the singleton rule, then loads the catalogue.
    void Awake() override;

  private:
    std::filesystem::path ResolvedPath() const;
};

}  // namespace cl
