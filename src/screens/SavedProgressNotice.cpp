// SPDX-License-Identifier: MIT
#include "screens/SavedProgressNotice.hpp"

#include "platform/Store.hpp"
#include "platform/ui/FlashText.hpp"

namespace cl {

std::string SavedProgressText(const Store::Trouble& trouble) {
    std::string text;
    if (!trouble.keptAs.empty())
        text = "Your saved progress could not be read and was kept as\n" + trouble.keptAs +
               ". A fresh start begins.";
    if (trouble.trialLevel >= 0)
        text += std::string(text.empty() ? "" : "\n") + "Level " +
                std::to_string(static_cast<long long>(trouble.trialLevel) + 1) +
                " is a trial: your saved progress is kept\nand nothing of this run is saved.";
    if (trouble.notSaving)
        text += std::string(text.empty() ? "" : "\n") +
                "Your progress cannot be saved: it lasts\nonly until the game closes.";
    return text;
}

void SavedProgressNotice::Update() {
    Store& store = this->store();
    const Store::Trouble& trouble = store.trouble();
    if (trouble.news <= store.told) return;
    store.told = trouble.news;
    const std::string text = SavedProgressText(trouble);
    if (FlashText* shown = notice.Get(); shown && !text.empty()) shown->Show(text, kSeconds);
}

}  // namespace cl
