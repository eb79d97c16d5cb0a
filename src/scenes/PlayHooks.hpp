// SPDX-License-Identifier: MIT
// PlayHooks: wires the level rules and the upgrades (lower layers) to the board and the screens
// of the play scene: the end of a level puts the tutorial hand away and shows the win or fail
// screen (and a gift level's gift), a reward can show the coin effect, a purchase refreshes the
// upgrade buttons and the board about to be played; purchases, coins counted in and every button
// press are heard.
#pragma once

namespace cl {

class Scene;

// Installs the hooks on the scene's GameManager and UpgradeManager (either may be absent). The
// board and the screens are looked up when a hook runs, so the order of creation does not matter.
void InstallPlayHooks(Scene& scene);

}  // namespace cl
