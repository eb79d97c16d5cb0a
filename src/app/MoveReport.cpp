// SPDX-License-Identifier: MIT
#include "app/MoveReport.hpp"

#include <cstdlib>
#include <glm/glm.hpp>
#include <optional>

#include "board/Block.hpp"
#include "board/BoardWatch.hpp"
#include "board/MoveSearch.hpp"
#include "flow/GameManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/render/ViewportLayout.hpp"
#include "screens/StartOverlay.hpp"

namespace cl {

// Only the variable's presence counts: set to "0" or to nothing, it still asks for the report.
bool MoveReport::Wanted() {
    return std::getenv("CHROMALIFT_REPORT_MOVE") != nullptr;
}

void MoveReport::AfterFrame(Engine& engine, const ViewportLayout& layout, std::ostream& err) {
    if (reported_) return;
    GridManager* board = LoadedBoard(engine);
    const GameManager* rules = GameManager::instance.Get();
    // Any condition not yet met just returns, and the next frame tries again. The null tests must
    // come before CanMove().
    if (!board || !rules || !rules->CanMove() || !BoardSettled(engine)) return;
    const StartOverlay* overlay = engine.scene().FindObjectOfType<StartOverlay>(true);
    // An overlay that is still in the scene but inactive does not hold the report back.
    if (overlay && overlay->gameObject().activeInHierarchy()) return;
    const std::optional<BoardMove> move = ChooseMove(*board);
    if (!move || !move->carried || !move->target) return;
    // Set only once a complete move is in hand, so frames without one do not use up the single
    // report.
    reported_ = true;
    const glm::vec2 from = layout.ScreenToWindowPoint(ScreenPointOf(engine, *move->carried));
    const glm::vec2 to = layout.ScreenToWindowPoint(ScreenPointOf(engine, *move->target));
    // The casts cut the fraction off, so a point at 412.8 is written as 412.
    err << "chromalift: move from " << static_cast<int>(from.x) << " " << static_cast<int>(from.y)
        << " to " << static_cast<int>(to.x) << " " << static_cast<int>(to.y)
        << (move->score >= kBlastMoveScore ? " blasts" : " joins") << "\n";
}

}  // namespace cl
