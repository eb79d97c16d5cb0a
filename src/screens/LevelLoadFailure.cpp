// SPDX-License-Identifier: MIT
#include "screens/LevelLoadFailure.hpp"

#include <algorithm>
#include <vector>

#include "board/GridManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Text.hpp"

namespace cl {
namespace {

// Characters, not bytes: a UTF-8 sequence counts once (its continuation bytes do not).
std::size_t Characters(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// The pieces a line may break after: each word with its trailing space, a long word cut after
// its slashes.
std::vector<std::string> BreakablePieces(const std::string& line, std::size_t maxChars) {
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : line) {
        piece += c;
        // A slash ends a piece only once the piece is longer than a third of the line. At 44
        // characters that means 15 or more, slash included, so "and/or" stays whole.
        if (c == ' ' || (c == '/' && Characters(piece) > maxChars / 3)) {
            pieces.push_back(std::move(piece));
            piece.clear();
        }
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

}  // namespace

std::string WrapLines(const std::string& text, std::size_t maxChars) {
    std::string wrapped;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further newline find returns npos, which min turns into the end of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line;
        for (const std::string& piece :
             BreakablePieces(text.substr(start, end - start), maxChars)) {
            // The trailing space counts towards the limit. A piece longer than maxChars is not cut
            // but gets a line of its own, and the test for an empty line keeps a blank line from
            // appearing before it.
            if (!line.empty() && Characters(line) + Characters(piece) > maxChars) {
                while (!line.empty() && line.back() == ' ')
                    line.pop_back();
                wrapped += line + "\n";
                line.clear();
            }
            line += piece;
        }
        wrapped += line;
        // A text ending in a newline takes one more, empty round, so that newline is kept.
        if (end >= text.size()) break;
        wrapped += "\n";
        start = end + 1;
    }
    return wrapped;
}

void LevelLoadFailure::Start() {
    const GridManager* grid = GridManager::instance.Get();
    // Depends on the grid manager having tried to build the board already; without a grid manager
    // nothing is shown.
    if (grid && !grid->boardReady())
        Show(grid->loadError.empty() ? Tr(kNoLevelText) : grid->loadError);
}

void LevelLoadFailure::Show(const std::string& reason) {
    // Set first and unconditionally, so the run counts as failed even when the message or screen
    // object is absent.
    engine().SetExitStatus(kExitStatus);
    std::string sentence = reason;
    // Only ASCII a to z is raised; a sentence starting with any other byte, such as part of a
    // UTF-8 sequence, stays as it is.
    if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z') sentence[0] -= 'a' - 'A';
    if (Text* text = message.Get()) text->text = WrapLines(sentence, kLineChars);
    if (GameObject* shown = screen.Get()) shown->SetActive(true);
}

void LevelLoadFailure::Quit() {
    engine().RequestQuit();
}

}  // namespace cl
