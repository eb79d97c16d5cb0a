// Resources: the game's text resources by name, and the one directory (the assets root, which
// holds Assets/) that every relative resource or data-file path is resolved against, so the game
// and the editor read and write the same files whatever the working directory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace cl {

class Resources {
  public:
    // Text resources larger than this are refused rather than read whole.
    static constexpr std::size_t kMaxTextBytes = 16 * 1024 * 1024;

    // Chooses the assets root once at start-up: assetsOverride (the --assets option) when not
    // empty; else the source tree when executablePath lies inside it and it holds Assets/, so a
    // developer build edits the repository's files; else the executable's own directory (an
    // installed game). The result is absolute.
    static std::filesystem::path FindAssetsRoot(const std::string& assetsOverride,
                                                const std::filesystem::path& executablePath);

    // The running executable's path, for FindAssetsRoot: the kernel's answer where there is one,
    // else argv0 as given.
    static std::filesystem::path CurrentExecutable(const char* argv0);

    explicit Resources(std::filesystem::path assetsRoot);

    const std::filesystem::path& root() const { return root_; }

    // relativePath resolved against the assets root (never the working directory); an absolute
    // path is returned as it is.
    std::filesystem::path Resolve(const std::string& relativePath) const;

    // The text resource called name: Assets/Resources/<name>.json if that file exists, else
    // Assets/Resources/<name>.txt ("level" is the level file, "usernames" the names list). Names
    // that would leave Assets/Resources (absolute, or with "." or ".." parts) are refused. On
    // failure returns nullopt and, when reason is given, says why in *reason.
    std::optional<std::string> LoadText(const std::string& name,
                                        std::string* reason = nullptr) const;

  private:
    std::filesystem::path root_;
};

}  // namespace cl
