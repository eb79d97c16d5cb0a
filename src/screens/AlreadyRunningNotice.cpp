// SPDX-License-Identifier: MIT
#include "screens/AlreadyRunningNotice.hpp"

#include <cstdint>

#include "economy/CurrencyManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Store.hpp"
#include "platform/VorletHelper.hpp"
#include "platform/i18n/Language.hpp"
#include "platform/ui/Text.hpp"

namespace cl {

// Tells the player of a second running copy that its progress is not saved, and lets them quit or
// play on. Start checks the store's inUseElsewhere mark, writes the level and coins read from that
// store into the message and shows the screen. The toldInUse mark is kept in the store, not in
// this component, so another instance on the same store stays silent.
std::string AlreadyRunningText(Store& store) {
    // The stored level counts from zero, so a missing entry reads as level 1.
    const std::int64_t level = static_cast<std::int64_t>(store.GetInt("Level_ID", 0)) + 1;
    const double coins = VorletHelper::StoreGetDouble(store, "Currency", 0.0);
    return FormatText(Tr("Chromalift is already running\nwith this progress: level %1$s, %2$s "
                         "coins.\n\nQuit, and play on in the other window.\nWhat you play here "
                         "is not saved."),
                      {std::to_string(level), CountToStr(coins, "")});
}

void AlreadyRunningNotice::Start() {
    Store& store = this->store();
    if (!store.trouble().inUseElsewhere || store.toldInUse) return;
    store.toldInUse = true;
    if (Text* text = message.Get()) text->text = AlreadyRunningText(store);
    if (GameObject* shown = screen.Get()) shown->SetActive(true);
}

void AlreadyRunningNotice::Quit() {
    engine().RequestQuit();
}

void AlreadyRunningNotice::PlayOn() {
    if (GameObject* shown = screen.Get()) shown->SetActive(false);
}

}  // namespace cl
