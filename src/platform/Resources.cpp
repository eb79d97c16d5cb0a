#include "platform/Resources.hpp"

#include <algorithm>
#include <system_error>

#include "platform/TextFile.hpp"

namespace cl {
namespace {

namespace fs = std::filesystem;

fs::path Normalised(const fs::path& path) {
    std::error_code ec;
    fs::path result = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::absolute(path, ec).lexically_normal() : result;
}

// True when path lies inside directory (both already normalised), compared part by part so that
// /src/game-build does not count as inside /src/game.
bool LiesUnder(const fs::path& path, const fs::path& directory) {
    auto d = directory.begin();
    auto p = path.begin();
    for (; d != directory.end(); ++d, ++p) {
        if (d->empty()) continue;  // the empty last part of a path that ends in a separator
        if (p == path.end() || *p != *d) return false;
    }
    return true;
}

bool IsSafeResourceName(const std::string& name) {
    if (name.empty()) return false;
    const fs::path path(name);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    return std::none_of(path.begin(), path.end(), [](const fs::path& part) {
        return part.empty() || part == "." || part == "..";
    });
}

}  // namespace

fs::path Resources::FindAssetsRoot(const std::string& assetsOverride,
                                   const fs::path& executablePath) {
    if (!assetsOverride.empty()) return Normalised(assetsOverride);
    const fs::path executable = Normalised(executablePath);
#ifdef CHROMALIFT_SOURCE_DIR
    const fs::path source = Normalised(CHROMALIFT_SOURCE_DIR);
    std::error_code ec;
    if (fs::is_directory(source / "Assets", ec) && LiesUnder(executable, source)) return source;
#endif
    return executable.parent_path();
}

fs::path Resources::CurrentExecutable(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self;
    return argv0 ? fs::path(argv0) : fs::path();
}

Resources::Resources(fs::path assetsRoot) : root_(std::move(assetsRoot)) {}

fs::path Resources::Resolve(const std::string& relativePath) const {
    return root_ / relativePath;
}

std::optional<std::string> Resources::LoadText(const std::string& name, std::string* reason) const {
    if (!IsSafeResourceName(name)) {
        if (reason) *reason = "\"" + name + "\" is not a resource name";
        return std::nullopt;
    }
    const fs::path folder = root_ / "Assets" / "Resources";
    fs::path file = folder / (name + ".json");
    std::error_code ec;
    if (!fs::exists(file, ec)) file = folder / (name + ".txt");
    if (!fs::exists(file, ec)) {
        if (reason) *reason = "no resource \"" + name + "\" in " + folder.string();
        return std::nullopt;
    }
    std::string why;
    std::optional<std::string> text = ReadTextFile(file, kMaxTextBytes, &why);
    if (!text && reason) *reason = file.string() + ": " + why;
    return text;
}

}  // namespace cl
