// SPDX-License-Identifier: MIT
// Resources: the game's text resources by name, and the one directory (the assets root, which
// holds Assets/) that every relative resource or data-file path is resolved against, so the game
// and the editor read and write the same files whatever the working directory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace cl {

class Resources {
  public:
    // Text resources larger than this are refused rather than read whole.
    static constexpr std::size_t kMaxTextBytes = 16 * 1024 * 1024;

    // Where a build keeps the game's data: recorded at build time (BuildInfo), or made up by tests.
    struct Layout {
        std::filesystem::path sourceDir;  // the source tree, which holds Assets/; may be empty
        std::filesystem::path binaryDir;  // the build tree; empty in a packaged build
        // The installed data directory relative to the installed executable's directory.
        std::filesystem::path dataDirFromBinDir;
    };
    static Layout BuiltLayout();

    // The directories that may hold Assets/, best first, for the executable at executablePath:
    // the source tree for a binary in its build directory (a developer build, in the source tree
    // or out of it, which edits the repository's files); otherwise the installed data directory
    // found from the executable's own directory, then that directory itself (an unpacked copy).
    // All absolute.
    static std::vector<std::filesystem::path> AssetsRootCandidates(
        const std::filesystem::path& executablePath, const Layout& layout = BuiltLayout());

    // Chooses the assets root once at start-up: assetsOverride (the --assets option) when not
    // empty, else the first candidate that holds Assets/. When none does (or the override does
    // not), says on *err which places were tried and returns the first of them anyway, so the
    // game still starts and reports what it cannot read. The result is absolute.
    static std::filesystem::path FindAssetsRoot(const std::string& assetsOverride,
                                                const std::filesystem::path& executablePath,
                                                std::ostream* err = nullptr,
                                                const Layout& layout = BuiltLayout());

    // The folder of the game's translations (<language>/LC_MESSAGES/chromalift.mo under it): a
    // binary in its build tree uses the catalogues built there, an installed one share/locale
    // beside its data directory, an unpacked copy a locale/ folder beside itself. Absolute; the
    // first candidate when none exists (the game then plays in English).
    static std::filesystem::path FindLocaleDir(const std::filesystem::path& executablePath,
                                               const Layout& layout = BuiltLayout());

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
    // The file LoadText reads for a safe name (the .json one when neither exists), for messages
    // that name it.
    std::filesystem::path TextPath(const std::string& name) const;

    // Texts served by name before any file is looked at: the simulator reads the level file once
    // and hands every play the same text (or an edited one, to tune a level's move limit).
    using TextMap = std::map<std::string, std::string, std::less<>>;
    void SetTexts(std::shared_ptr<const TextMap> texts) { texts_ = std::move(texts); }

  private:
    std::filesystem::path root_;
    std::shared_ptr<const TextMap> texts_;
};

}  // namespace cl
