// SPDX-License-Identifier: MIT
#include "screens/SavedProgressNotice.hpp"

#include "platform/Store.hpp"
#include "platform/i18n/Language.hpp"
#include "platform/ui/FlashText.hpp"

namespace cl {

// Joins up to three store reports into one message, a line break between them, and flashes it when
// the store has news. Update compares the store's news count with the count already told, so one
// report shows once.
std::string SavedProgressText(const Store::Trouble& trouble) {
    std::string text;
    if (!trouble.keptAs.empty())
        text = FormatText(
            Tr("Your saved progress could not be read and was kept as\n%s. A fresh start begins."),
            {trouble.keptAs});
    // Zero is a valid trial level, so only a negative number means no trial; level 4 reads as
    // "Level 5".
    if (trouble.trialLevel >= 0)
        text += std::string(text.empty() ? "" : "\n") +
                FormatText(Tr("Level %s is a trial: your saved progress is kept\nand nothing of "
                              "this run is saved."),
                           {std::to_string(static_cast<long long>(trouble.trialLevel) + 1)});
    if (trouble.notSaving)
        text += std::string(text.empty() ? "" : "\n") +
                Tr("Your progress cannot be saved: it lasts\nonly until the game closes.");
    return text;
}

void SavedProgressNotice::Update() {
    Store& store = this->store();
    const Store::Trouble& trouble = store.trouble();
    if (trouble.news <= store.told) return;
    // Marked as told even when the text is empty or the label is missing, so the same report is
    // not built again every frame.
    store.told = trouble.news;
    const std::string text = SavedProgressText(trouble);
    if (FlashText* shown = notice.Get(); shown && !text.empty()) shown->Show(text, kSeconds);
}

}  // namespace cl
