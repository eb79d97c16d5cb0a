// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/DataDirectory.hpp"
#include "platform/Resources.hpp"

namespace cl {
namespace {

namespace fs = std::filesystem;

// Builds small directory trees in a temporary folder and checks how Resources picks the root that
// holds Assets, then how it resolves paths and loads text below that root. The root is chosen from
// an explicit override, the path of the executable and a Layout naming the source, build and data
// directories. The loading tests use the fixture's own Resources object, rooted at the temporary
// folder. Files are written before the lookup that needs them, and failed lookups are checked
// through the message they report.
class ResourcesTest : public ::testing::Test {
  protected:
    // Parent folders are made first because an output stream does not create them. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk when this returns.
    void Write(const std::string& relative, const std::string& text) {
        const fs::path path = dir.path() / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Must stay declared before resources: members are initialised in declaration order, and
    // resources is built from this directory's path.
    TemporaryDirectory dir{"chromalift-resources-test-"};
    Resources resources{dir.path()};
};

TEST_F(ResourcesTest, OverrideWinsAndComesBackAbsolute) {
    EXPECT_EQ(Resources::FindAssetsRoot(dir.path().string(), "/usr/bin/chromalift"),
              fs::weakly_canonical(dir.path()));
    // This path need not exist. An override is made absolute against the working directory, not
    // searched for.
    const fs::path relative = Resources::FindAssetsRoot("some/where", "/usr/bin/chromalift");
    EXPECT_TRUE(relative.is_absolute());
    EXPECT_EQ(relative, fs::current_path() / "some/where");
}

TEST_F(ResourcesTest, BinariesOfThisBuildUseTheSourceTree) {
    const fs::path source = fs::weakly_canonical(CHROMALIFT_SOURCE_DIR);
    ASSERT_TRUE(fs::is_directory(source / "Assets"));
    const Resources::Layout built = Resources::BuiltLayout();
    EXPECT_EQ(fs::weakly_canonical(built.sourceDir), source);
    EXPECT_EQ(Resources::FindAssetsRoot("", Resources::CurrentExecutable(nullptr)), source);
    // The same answer must come from any binary directly in the build directory, not just from the
    // running test.
    EXPECT_EQ(Resources::FindAssetsRoot("", fs::path(built.binaryDir) / "chromalift"), source);
}

// A made-up machine: a source tree, a build tree beside it (out of the tree, as packagers build),
// installs under several prefixes (one moved there after installing, some inside the trees).
TEST_F(ResourcesTest, EachKindOfBinaryFindsItsOwnData) {
    // Resolved up front so that expected paths still match when the temporary folder is reached
    // through a symbolic link.
    const fs::path root = fs::weakly_canonical(dir.path());
    Write("src/Assets/Resources/level.json", "{}");
    Write("usr/share/chromalift/Assets/Resources/level.json", "{}");
    Write("moved/opt/share/chromalift/Assets/Resources/level.json", "{}");
    Write("unpacked/Assets/Resources/level.json", "{}");
    Write("build/stage/usr/share/chromalift/Assets/Resources/level.json", "{}");
    Write("src/usr/share/chromalift/Assets/Resources/level.json", "{}");
    const Resources::Layout outOfTree{root / "src", root / "build", "../share/chromalift"};
    const Resources::Layout inTree{root / "src", root / "src/build/release", "../share/chromalift"};
    // A packaged build records no trees; run from its own directory it must not take that
    // directory for a build tree.
    const Resources::Layout packaged{"", "", "../share/chromalift"};
    // The working directory belongs to the whole process, so it is saved here and put back after
    // the loop. The loop uses EXPECT rather than ASSERT so that a failed case still reaches the
    // restore.
    const fs::path cwd = fs::current_path();
    fs::current_path(root / "usr");

    const struct {
        // Holds a reference, so the layouts above must outlive this table.
        const Resources::Layout& layout;
        const char* executable;
        const char* root;
    } cases[] = {
        {outOfTree, "build/chromalift", "src"},
        {outOfTree, "build/Release/chromalift", "src"},  // a multi-configuration generator
        {inTree, "src/build/release/chromalift", "src"},
        {outOfTree, "usr/bin/chromalift", "usr/share/chromalift"},
        {outOfTree, "moved/opt/bin/chromalift", "moved/opt/share/chromalift"},  // moved install
        {outOfTree, "unpacked/chromalift", "unpacked"},  // a copy with Assets/ beside it
        // Installed into a prefix inside the build or source tree: still an installed game.
        {outOfTree, "build/stage/usr/bin/chromalift", "build/stage/usr/share/chromalift"},
        {inTree, "src/usr/bin/chromalift", "src/usr/share/chromalift"},
        {packaged, "usr/bin/chromalift", "usr/share/chromalift"},
    };
    for (const auto& c : cases) {
        std::ostringstream err;
        // No executable is ever written, so the choice rests on its path and on which Assets
        // folders exist. For usr/bin/chromalift, the data directory ../share/chromalift is taken
        // from usr/bin and gives usr/share/chromalift.
        EXPECT_EQ(Resources::FindAssetsRoot("", root / c.executable, &err, c.layout), root / c.root)
            << c.executable;
        EXPECT_EQ(err.str(), "") << c.executable;
    }
    fs::current_path(cwd);
    // --assets wins even inside the build tree.
    EXPECT_EQ(Resources::FindAssetsRoot((root / "unpacked").string(), root / "build/chromalift",
                                        nullptr, outOfTree),
              root / "unpacked");
}

TEST_F(ResourcesTest, SaysWhereItLookedWhenNoPlaceHoldsAssets) {
    const fs::path root = fs::weakly_canonical(dir.path());
    // Nothing is written in this test, so every candidate place lacks Assets.
    const Resources::Layout layout{root / "src", root / "build", "../share/chromalift"};
    std::ostringstream err;
    // With nothing found, the installed location is still returned, so the caller gets a definite
    // path along with the message.
    EXPECT_EQ(Resources::FindAssetsRoot("", root / "usr/bin/chromalift", &err, layout),
              root / "usr/share/chromalift");
    EXPECT_NE(err.str().find((root / "usr/share/chromalift").string()), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find((root / "usr/bin").string()), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("--assets"), std::string::npos) << err.str();

    std::ostringstream overridden;
    // A missing override is reported but still returned as given; the search does not fall back to
    // the installed location.
    EXPECT_EQ(Resources::FindAssetsRoot((root / "nowhere").string(), root / "usr/bin/chromalift",
                                        &overridden, layout),
              root / "nowhere");
    EXPECT_NE(overridden.str().find("--assets directory:\n  " + (root / "nowhere").string()),
              std::string::npos)
        << overridden.str();
}

TEST_F(ResourcesTest, TheRunningTestBinaryIsFound) {
    const fs::path self = Resources::CurrentExecutable(nullptr);
    EXPECT_TRUE(fs::exists(self)) << self;
    // The argument does not change the answer here: the running binary's path is found without it.
    EXPECT_EQ(Resources::CurrentExecutable("x"), self);
}

TEST_F(ResourcesTest, ResolvesAgainstTheRootNotTheWorkingDirectory) {
    EXPECT_EQ(resources.Resolve("Assets/Resources/level.json"),
              dir.path() / "Assets/Resources/level.json");
    // An absolute path replaces the root instead of being appended to it.
    EXPECT_EQ(resources.Resolve("/elsewhere/level.json"), fs::path("/elsewhere/level.json"));
}

TEST_F(ResourcesTest, LoadsJsonBeforeTextAndSaysWhenNeitherExists) {
    // Both level files exist with different text, so the result shows which extension was tried
    // first.
    Write("Assets/Resources/level.json", "{\"levels\":[]}");
    Write("Assets/Resources/level.txt", "shadowed");
    Write("Assets/Resources/usernames.txt", "Ann\nBo");
    Write("Assets/Resources/ui/names.txt", "nested");
    EXPECT_EQ(resources.LoadText("level"), "{\"levels\":[]}");
    EXPECT_EQ(resources.LoadText("usernames"), "Ann\nBo");
    EXPECT_EQ(resources.LoadText("ui/names"), "nested");

    std::string reason;
    EXPECT_EQ(resources.LoadText("absent", &reason), std::nullopt);
    EXPECT_NE(reason.find("no resource \"absent\""), std::string::npos) << reason;
    EXPECT_NE(reason.find("Assets/Resources/absent.json"), std::string::npos) << reason;
}

TEST_F(ResourcesTest, RefusesNamesThatLeaveTheResourcesFolder) {
    // These files sit exactly where the climbing names lead: ../../secret reaches the first, while
    // ../secret and ui/../../secret reach the second. Without them a lookup that followed the dots
    // would also return nothing, and the test would prove little.
    Write("secret.txt", "outside");
    Write("Assets/secret.txt", "outside");
    for (const char* name :
         {"../../secret", "../secret", "ui/../../secret", "/etc/hostname", "", ".", "./level"}) {
        std::string reason;
        EXPECT_EQ(resources.LoadText(name, &reason), std::nullopt) << name;
        // The wording tells a refused name from one that is merely absent, which reports "no
        // resource" instead.
        EXPECT_NE(reason.find("is not a resource name"), std::string::npos) << name << reason;
    }
}

}  // namespace
}  // namespace cl
