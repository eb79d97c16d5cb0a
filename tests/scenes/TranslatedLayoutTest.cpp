// SPDX-License-Identifier: MIT
// The play scene in every shipped language: every label, and every text the game puts into a
// label later (the fail screen's reasons, the upgrades' offers, the notices, the leaderboard's
// names), fits its rectangle when laid out as the renderer lays it out, with the real font,
// shrunk down to the floor where need be; no text with words in it comes out in English whatever
// the language. And a game played in another language leaves the same store and analytics as in
// English: no translated text reaches them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "economy/CurrencyManager.hpp"
#include "economy/UpgradeManager.hpp"
#include "economy/UpgradeObject.hpp"
#include "flow/DebugManager.hpp"
#include "flow/GameManager.hpp"
#include "flow/SettingsShortcuts.hpp"
#include "leaderboard/Item.hpp"
#include "leaderboard/LeaderBoardData.hpp"
#include "leaderboard/Leaderboard.hpp"
#include "leaderboard/Popup.hpp"
#include "platform/Analytics.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/Store.hpp"
#include "platform/TextFile.hpp"
#include "platform/i18n/Language.hpp"
#include "platform/render/detail/LabelFit.hpp"
#include "platform/render/detail/TextCache.hpp"
#include "platform/ui/FlashText.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "screens/AlreadyRunningNotice.hpp"
#include "screens/FailPanel.hpp"
#include "screens/LevelLoadFailure.hpp"
#include "screens/LevelPanelText.hpp"
#include "screens/SavedProgressNotice.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kLanguages = {"en", "de",    "es", "fr", "it",
                                             "pl", "pt_BR", "ru", "tr"};

void Use(const std::string& language) {
    std::ostringstream warnings;
    const fs::path locale = fs::path(Resources::BuiltLayout().binaryDir) / "locale";
    ASSERT_EQ(UseLanguage({language}, locale, warnings), language) << warnings.str();
}

// A text the game shows, and the label it is shown in.
struct Shown {
    const Text* label;
    std::string text;
};

// Every text of the play scene of harness: every label as the scene holds it, shown or not,
// and what the game writes into labels later (the fail screen's reasons, the upgrades' offers,
// the notices, the leaderboard's names), in the language in use.
std::vector<Shown> ShownTexts(PlayHarness& harness) {
    std::vector<Shown> shown;
    Scene& scene = harness.engine().scene();
    // The leaderboard's window is built when a win first shows it: built here as that does.
    for (const Leaderboard* board : scene.FindObjectsOfType<Leaderboard>(true))
        if (board->leaderBoardPopup) board->leaderBoardPopup(scene);
    for (const Text* label : scene.FindObjectsOfType<Text>(true))
        shown.push_back({label, label->text});
    const auto add = [&shown](const Ref<Text>& label, std::string text) {
        if (const Text* into = label.Get()) shown.push_back({into, std::move(text)});
    };
    for (const FailPanel* fail : scene.FindObjectsOfType<FailPanel>(true))
        for (const auto& [used, balance] :
             std::vector<std::pair<bool, double>>{{true, 0.0}, {false, 49.0}, {false, 0.0}})
            add(fail->reasonText, NoContinueReason(used, balance));
    for (const UpgradeObject* upgrade : scene.FindObjectsOfType<UpgradeObject>(true)) {
        const UpgradeManager* manager = UpgradeManager::instance.Get();
        if (!manager) continue;
        UpgradeDetail d = manager->GetUpgradeDetail(upgrade->type);
        add(upgrade->upgradeName, Tr(d.detail));
        for (int owned = 0; owned < 5; ++owned) {  // five is the cap, shown below
            d.level = owned;
            add(upgrade->offerText, UpgradeOfferText(d, false, CountToStr(9999, "")));
            add(upgrade->ownedText, UpgradeOwnedText(d));
        }
        add(upgrade->offerText, UpgradeOfferText(d, true, ""));
        if (const FlashText* notice = upgrade->notice.Get()) {
            add(notice->label, NotEnoughCoinsText(0.0, 9999.0f));
            add(notice->label, Tr("All of it is bought already"));
        }
    }
    for (const DebugManager* debug : scene.FindObjectsOfType<DebugManager>(true))
        add(debug->noticeText, Tr(DebugManager::kFirstLevelNotice));
    for (const SavedProgressNotice* saved : scene.FindObjectsOfType<SavedProgressNotice>(true))
        if (const FlashText* notice = saved->notice.Get()) {
            Store::Trouble trouble;
            trouble.keptAs = "store.sqlite3.corrupt-20270102T201500Z";
            trouble.notSaving = true;
            add(notice->label, SavedProgressText(trouble));
            trouble.trialLevel = 998;
            add(notice->label, SavedProgressText(trouble));
        }
    for (const SettingsShortcuts* keys : scene.FindObjectsOfType<SettingsShortcuts>(true))
        if (const FlashText* hint = keys->hint.Get())
            add(hint->label, Tr(SettingsShortcuts::kConfirmText));
    for (const AlreadyRunningNotice* running : scene.FindObjectsOfType<AlreadyRunningNotice>(true))
        add(running->message, AlreadyRunningText(harness.store()));
    for (const LevelLoadFailure* failure : scene.FindObjectsOfType<LevelLoadFailure>(true))
        add(failure->message,
            WrapLines(Tr(LevelLoadFailure::kNoLevelText), LevelLoadFailure::kLineChars));
    for (const LevelPanelText* panel : scene.FindObjectsOfType<LevelPanelText>(true))
        add(panel->levelText, LevelCaption(998));
    for (const Popup* popup : scene.FindObjectsOfType<Popup>(true))
        if (const Item* player = popup->playerItem.Get(); player && popup->data) {
            add(player->username, popup->data->PlayerName());
            add(player->username, Tr(LeaderBoardData::kFallbackUsername));
        }
    return shown;
}

// Levels 0 to 3 show the tutorial's and the rules board's texts; 5 the gift.
const std::vector<int> kLevels = {0, 1, 2, 3, 5};

// Calls visit on every shown text of the play scene at a level number, while the scene stands.
void VisitShownTexts(int level, const std::function<void(const Shown&)>& visit) {
    PlayHarness::Options options;
    options.levelNumber = level;
    options.tapToPlay = false;
    PlayHarness harness(options);
    harness.Load();
    harness.Step(2);
    for (const Shown& shown : ShownTexts(harness))
        visit(shown);
}

class TranslatedLayout : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override { Use(GetParam()); }
    void TearDown() override { UseCatalogue(Catalogue(), "en"); }

    // Whether text fits label's rectangle as the renderer draws it on a 1080 x 1920 screen;
    // adds a line to overflows when not.
    void Check(const Text& label, const std::string& text) {
        const auto* rect = label.gameObject().GetComponent<RectTransform>();
        if (!rect || text.empty() || !(label.fontSize > 0.0f)) return;
        const glm::vec2 box = rect->rect().size;
        if (box.x <= 0.0f) return;
        const LabelFit fit = FitLabel(label.fontSize, 1.0f, box, [&](int size, int wrap) {
            return font.MeasureText(text, size, wrap);
        });
        ++checked;
        if (fit.fits) return;
        const std::string line = "  \"" + text + "\" in " + label.gameObject().name + " (" +
                                 std::to_string(static_cast<int>(box.x)) + " x " +
                                 std::to_string(static_cast<int>(box.y)) + ", size " +
                                 std::to_string(static_cast<int>(label.fontSize)) + ")\n";
        // Each level's scene holds the same labels: say each once.
        if (overflows.find(line) == std::string::npos) overflows += line;
    }

    std::ostringstream warnings;
    TextCache font{CHROMALIFT_SOURCE_DIR, warnings};
    std::string overflows;
    int checked = 0;
};

TEST_P(TranslatedLayout, EveryLabelFitsItsRectangle) {
    ASSERT_TRUE(font.hasFont()) << warnings.str();
    for (int level : kLevels) {
        SCOPED_TRACE("level number " + std::to_string(level));
        VisitShownTexts(level, [this](const Shown& shown) { Check(*shown.label, shown.text); });
    }
    EXPECT_GT(checked, 100);
    EXPECT_EQ(overflows, "") << GetParam() << ": texts that overflow their labels:\n" << overflows;
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLanguage, TranslatedLayout, ::testing::ValuesIn(kLanguages),
                         [](const auto& param) { return param.param; });

// Whether a text has a word in it (two letters in a row), not only numbers and signs ("x2", "+20").
bool HasWord(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (std::isalpha(static_cast<unsigned char>(text[i])) &&
            std::isalpha(static_cast<unsigned char>(text[i + 1])))
            return true;
    return false;
}

// A text that comes out the same in every shipped language, Russian included, never went
// through the catalogue: it reaches the player in English.
TEST(TranslatedText, NoShownTextStaysEnglishInEveryLanguage) {
    std::string untranslated;
    for (int level : kLevels) {
        // Each shown text in English, where it is shown, and whether every language kept it.
        struct Seen {
            std::string english, where;
            bool same = true;
        };
        std::vector<Seen> seen;
        Use("en");
        VisitShownTexts(level, [&seen](const Shown& shown) {
            seen.push_back({shown.text, shown.label->gameObject().name});
        });
        for (const std::string& language : kLanguages) {
            if (language == "en") continue;
            Use(language);
            std::size_t i = 0;
            VisitShownTexts(level, [&](const Shown& shown) {
                if (i < seen.size() && shown.text != seen[i].english) seen[i].same = false;
                ++i;
            });
            ASSERT_EQ(i, seen.size()) << language << ", level number " << level;
        }
        UseCatalogue(Catalogue(), "en");
        for (const Seen& text : seen) {
            const std::string line = "  \"" + text.english + "\" in " + text.where + "\n";
            if (text.same && HasWord(text.english) && untranslated.find(line) == std::string::npos)
                untranslated += line;
        }
    }
    EXPECT_EQ(untranslated, "") << "texts shown in English whatever the language (wrap them in Tr "
                                   "and translate them with scripts/update-po.sh):\n"
                                << untranslated;
}

// Levels played to their end, in a language: what the store and the analytics saw, and every
// text shown on the way (label name and text).
struct Played {
    std::vector<std::string> events;
    std::string store;
    std::set<std::pair<std::string, std::string>> shown;
};

// Level 3 won (the leaderboard), level 5 won (the gift), level 14 lost (the continue), each
// watched for ten seconds after its end.
Played PlayedIn(const std::string& language) {
    Use(language);
    Played played;
    for (const auto& [level, won] :
         std::vector<std::pair<int, bool>>{{3, true}, {5, true}, {14, false}}) {
        PlayHarness::Options options;
        options.levelNumber = level;
        PlayHarness harness(options);
        harness.LoadAndPlay();
        harness.Step(30);
        GameManager::instance.Get()->EndGame(won,
                                             won ? ScorePanel::Leaderboard : ScorePanel::Basic);
        for (int frame = 0; frame < 600; frame += 5) {
            harness.Step(5);
            for (const Text* label : harness.engine().scene().FindObjectsOfType<Text>())
                if (!label->text.empty())
                    played.shown.insert({label->gameObject().name, label->text});
        }
        for (const std::string& event : harness.analytics().EventTexts())
            played.events.push_back(event);
        std::ostringstream store;
        for (const Store::Entry& e : harness.store().Entries())
            store << e.key << ' ' << static_cast<int>(e.type) << ' ' << e.intValue << ' '
                  << e.floatValue << ' ' << e.text << '\n';
        played.store += store.str();
    }
    UseCatalogue(Catalogue(), "en");
    return played;
}

TEST(TranslatedPlay, TheStoreAndTheAnalyticsNeverSeeATranslatedText) {
    const Played english = PlayedIn("en");
    ASSERT_FALSE(english.events.empty());
    for (const std::string language : {"de", "ru", "tr"}) {
        const Played played = PlayedIn(language);
        EXPECT_EQ(played.events, english.events) << language;
        EXPECT_EQ(played.store, english.store) << language;
    }
}

// What the screens show while levels are won and lost: a text with words in it that German,
// Russian and Turkish all show as in English never went through the catalogue. The made-up
// players' names of the leaderboard are names, the same everywhere.
TEST(TranslatedPlay, NoTextShownInPlayStaysEnglish) {
    const Played english = PlayedIn("en");
    std::vector<Played> others;
    for (const std::string language : {"de", "ru", "tr"})
        others.push_back(PlayedIn(language));
    const std::string names =
        ReadTextFile(fs::path(CHROMALIFT_SOURCE_DIR) / "Assets" / "Resources" / "usernames.txt",
                     1 << 20)
            .value_or("");
    std::string untranslated;
    for (const auto& [where, text] : english.shown) {
        if (!HasWord(text) || names.find(text) != std::string::npos) continue;
        const bool everywhere = std::all_of(others.begin(), others.end(), [&](const Played& p) {
            return p.shown.count({where, text}) > 0;
        });
        if (everywhere) untranslated += "  \"" + text + "\" in " + where + "\n";
    }
    EXPECT_GT(english.shown.size(), 20u);
    EXPECT_EQ(untranslated, "") << "texts shown in English whatever the language:\n"
                                << untranslated;
}

}  // namespace
}  // namespace cl
