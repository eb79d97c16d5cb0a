// SPDX-License-Identifier: MIT
// The player hears, once, when the store could not keep their progress: the unreadable file was
// kept aside under its new name, or changes cannot be saved. The store reports; the window shows.
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.hpp"
#include "platform/Scene.hpp"
#include "platform/Store.hpp"
#include "platform/ui/FlashText.hpp"
#include "screens/SavedProgressNotice.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

FlashText& Notice(PlayHarness& play) {
    return *play.engine().scene().FindObjectOfType<SavedProgressNotice>()->notice;
}

TEST(SavedProgressNotice, AStoreKeptAsideIsToldOnceWithItsNewName) {
    PlayHarness::Options options;
    options.storeFileBytes = std::string(4096, 'x');
    PlayHarness play(options);
    const std::string keptAs = play.store().trouble().keptAs;
    ASSERT_NE(keptAs.find("store.sqlite3.corrupt-"), std::string::npos) << keptAs;
    play.LoadAndPlay();
    const std::string shown = Notice(play).shownText();
    EXPECT_NE(shown.find("Your saved progress could not be read and was kept as"), std::string::npos)
        << shown;
    EXPECT_NE(shown.find(keptAs), std::string::npos) << shown;

    // A new attempt does not tell it again.
    play.engine().LoadScene(0);
    play.Step(2);
    EXPECT_FALSE(Notice(play).showing());
}

TEST(SavedProgressNotice, AHealthyStoreSaysNothing) {
    PlayHarness play;
    play.LoadAndPlay();
    EXPECT_FALSE(Notice(play).showing());
}

TEST(SavedProgressNotice, TheSentencesForEachReport) {
    Store::Trouble trouble;
    EXPECT_EQ(SavedProgressText(trouble), "");
    trouble.keptAs = "store.sqlite3.corrupt-1";
    EXPECT_EQ(SavedProgressText(trouble),
              "Your saved progress could not be read and was kept as\nstore.sqlite3.corrupt-1. A "
              "fresh start begins.");
    trouble.keptAs.clear();
    trouble.notSaving = true;
    EXPECT_EQ(SavedProgressText(trouble),
              "Your progress cannot be saved: it lasts\nonly until the game closes.");
    trouble.notSaving = false;
    trouble.trialLevel = 11;
    EXPECT_EQ(SavedProgressText(trouble),
              "Level 12 is a trial: your saved progress is kept\nand nothing of this run is saved.");
}

}  // namespace
}  // namespace cl
