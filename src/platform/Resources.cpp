// SPDX-License-Identifier: MIT
#include "platform/Resources.hpp"

#include <algorithm>
#include <system_error>

#include "platform/BuildInfo.hpp"
#include "platform/TextFile.hpp"

namespace cl {
namespace {

namespace fs = std::filesystem;

// Makes a path absolute, resolves links in the part that exists and tidies the rest as text, so
// the path need not exist. If the file system gives an error, the whole path is tidied as text
// only. Both sides of a comparison must pass through here, or a link could make one directory look
// like two.
fs::path Normalised(const fs::path& path) {
    std::error_code ec;
    fs::path result = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::absolute(path, ec).lexically_normal() : result;
}

// Without a trailing separator, so that "/b/" and "/b" compare equal.
fs::path Directory(const fs::path& path) {
    // "/b/" has no file name, so its parent path "/b" is taken; "/b" is returned as it is.
    return path.has_filename() ? path : path.parent_path();
}

// A binary built in the tree sits in the build directory itself, or one level down under a
// multi-configuration generator (Debug/, Release/). An install prefix inside the build tree
// puts its executable deeper (prefix/bin/), so it still counts as installed.
bool IsBuildTreeBinary(const fs::path& executable, const fs::path& binaryDir) {
    // With the build tree at /b, both /b/game and /b/Debug/game match, while /b/prefix/bin/game
    // does not: its directory's parent is /b/prefix.
    const fs::path build = Directory(binaryDir);
    const fs::path dir = executable.parent_path();
    return dir == build || (dir.has_parent_path() && dir.parent_path() == build);
}

bool IsSafeResourceName(const std::string& name) {
    if (name.empty()) return false;
    const fs::path path(name);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // "levels/one" passes and "a/../b" is refused. A trailing separator, as in "a/", gives an
    // empty last part and is refused too.
    return std::none_of(path.begin(), path.end(), [](const fs::path& part) {
        return part.empty() || part == "." || part == "..";
    });
}

}  // namespace

Resources::Layout Resources::BuiltLayout() {
    return {build::kSourceDir, build::kBinaryDir, build::kDataDirFromBinDir};
}

std::vector<fs::path> Resources::AssetsRootCandidates(const fs::path& executablePath,
                                                      const Layout& layout) {
    const fs::path executable = Normalised(executablePath);
    // A packaged build records no build tree (its binary must not hold the path it was built
    // in), so it is always an installed one.
    if (!layout.binaryDir.empty() && !layout.sourceDir.empty() &&
        IsBuildTreeBinary(executable, Normalised(layout.binaryDir)))
        return {Normalised(layout.sourceDir)};
    // The data directory is found from where the executable is now, not from a recorded prefix, so
    // an installed tree can be moved as a whole.
    const fs::path binDir = executable.parent_path();
    const fs::path installed = Normalised(binDir / layout.dataDirFromBinDir);
    // When both names lead to the same directory it is listed once, so that it is not searched and
    // reported twice.
    if (installed == binDir) return {binDir};
    return {installed, binDir};
}

fs::path Resources::FindLocaleDir(const fs::path& executablePath, const Layout& layout) {
    const fs::path executable = Normalised(executablePath);
    // Only the build directory matters here, since the catalogues are built there; the assets need
    // the source directory as well.
    if (!layout.binaryDir.empty() && IsBuildTreeBinary(executable, Normalised(layout.binaryDir)))
        return Normalised(layout.binaryDir) / "locale";
    const fs::path binDir = executable.parent_path();
    // For /usr/bin/game with the data directory ../share/game, the first candidate is
    // /usr/share/locale and the second /usr/bin/locale.
    const std::vector<fs::path> candidates = {
        Normalised(binDir / layout.dataDirFromBinDir / ".." / "locale"), binDir / "locale"};
    std::error_code ec;
    for (const fs::path& candidate : candidates)
        if (fs::is_directory(candidate, ec)) return candidate;
    return candidates.front();
}

fs::path Resources::FindAssetsRoot(const std::string& assetsOverride,
                                   const fs::path& executablePath, std::ostream* err,
                                   const Layout& layout) {
    // An override is the only place tried. A mistyped directory is therefore reported, not quietly
    // replaced by the installed data.
    const std::vector<fs::path> tried = assetsOverride.empty()
                                            ? AssetsRootCandidates(executablePath, layout)
                                            : std::vector<fs::path>{Normalised(assetsOverride)};
    std::error_code ec;
    // The result is the directory that holds Assets/, not Assets/ itself. With the error code
    // passed in, a place that cannot be queried counts as a miss and does not throw.
    for (const fs::path& candidate : tried)
        if (fs::is_directory(candidate / "Assets", ec)) return candidate;
    if (err) {
        *err << "chromalift: no Assets/ folder found";
        *err << (assetsOverride.empty() ? "; looked in:" : " in the --assets directory:");
        for (const fs::path& candidate : tried)
            *err << "\n  " << candidate.string();
        *err << "\n  (give the directory that holds Assets/ with --assets DIR)\n";
    }
    return tried.front();
}

fs::path Resources::CurrentExecutable(const char* argv0) {
    std::error_code ec;
    // Where /proc is absent the link cannot be read and argv0 is used. A bare command name in
    // argv0 is later taken relative to the working directory, not looked up in PATH.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self;
    return argv0 ? fs::path(argv0) : fs::path();
}

Resources::Resources(fs::path assetsRoot) : root_(std::move(assetsRoot)) {}

fs::path Resources::Resolve(const std::string& relativePath) const {
    return root_ / relativePath;
}

fs::path Resources::TextPath(const std::string& name) const {
    const fs::path folder = root_ / "Assets" / "Resources";
    const fs::path json = folder / (name + ".json");
    const fs::path txt = folder / (name + ".txt");
    std::error_code ec;
    // The .txt file is chosen only when it exists and the .json one does not, so with both present
    // .json wins.
    return !fs::exists(json, ec) && fs::exists(txt, ec) ? txt : json;
}

std::optional<std::string> Resources::LoadText(const std::string& name, std::string* reason) const {
    // This check comes before the lookup in texts_, so a text stored under a refused name is not
    // served either.
    if (!IsSafeResourceName(name)) {
        if (reason) *reason = "\"" + name + "\" is not a resource name";
        return std::nullopt;
    }
    // A hit skips the disk and the size limit; a name not in the map falls through to the files.
    if (texts_) {
        if (const auto it = texts_->find(name); it != texts_->end()) return it->second;
    }
    const fs::path folder = root_ / "Assets" / "Resources";
    const fs::path file = TextPath(name);
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        if (reason)
            *reason = "no resource \"" + name + "\": neither " +
                      (folder / (name + ".json")).string() + " nor " +
                      (folder / (name + ".txt")).string() + " exists";
        return std::nullopt;
    }
    std::string why;
    std::optional<std::string> text = ReadTextFile(file, kMaxTextBytes, &why);
    if (!text && reason) *reason = file.string() + ": " + why;
    return text;
}

}  // namespace cl
