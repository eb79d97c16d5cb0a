// SPDX-License-Identifier: MIT
#include "platform/render/detail/DrawLog.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "platform/LookHash.hpp"
#include "platform/render/GlApi.hpp"

namespace cl {

namespace {

template <std::size_t N>
std::optional<DeviceBox> AroundCorners(const std::array<glm::vec3, N>& corners,
                                       const glm::mat4& viewProjection) {
    DeviceBox box{glm::vec2(2.0f), glm::vec2(-2.0f)};
    for (const glm::vec3& corner : corners) {
        const glm::vec4 clip = viewProjection * glm::vec4(corner, 1.0f);
        if (!(clip.w > 1e-6f)) return std::nullopt;
        const glm::vec2 device = glm::vec2(clip) / clip.w;
        box.min = glm::min(box.min, device);
        box.max = glm::max(box.max, device);
    }
    return box;
}

}  // namespace

std::optional<DeviceBox> DeviceBox::Around(const std::array<glm::vec3, 4>& corners,
                                           const glm::mat4& viewProjection) {
    return AroundCorners(corners, viewProjection);
}

std::optional<DeviceBox> DeviceBox::AroundBox(glm::vec3 lo, glm::vec3 hi,
                                              const glm::mat4& viewProjection) {
    // Each face may be seen edge on, so the box is taken round all eight corners at once.
    std::array<glm::vec3, 8> corners;
    for (std::size_t c = 0; c < corners.size(); ++c)
        corners[c] = {(c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z};
    return AroundCorners(corners, viewProjection);
}

bool DeviceBox::Overlaps(const DeviceBox& other) const {
    // Boxes that only touch count as overlapping.
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
           other.min.y <= max.y;
}

void DeviceBox::Grow(const DeviceBox& other) {
    // An empty box still holds coordinates, and a default one sits at 0, 0: merging it would
    // stretch the result to the screen's centre.
    if (other.empty()) return;
    if (empty()) {
        *this = other;
        return;
    }
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
}

void DrawLog::Clear() {
    entries_.clear();
    pending_.clear();
    solids_ = 0;
}

void DrawLog::AddQuad(const std::array<glm::vec3, 4>& corners, std::uint64_t look) {
    pending_.push_back({corners, look});
}

// Projection and state are hashed once per run and mixed into each quad's key, so a moved camera
// changes every key of the run even when the corners stay put.
void DrawLog::EndRun(const glm::mat4& viewProjection, std::uint64_t state) {
    if (pending_.empty()) return;
    LookHash run;
    run.Add(state);
    for (int c = 0; c < 4; ++c)
        run.Add(viewProjection[c]);
    for (const PendingQuad& quad : pending_) {
        LookHash key;
        key.Add(run.value());
        key.Add(quad.look);
        for (const glm::vec3& corner : quad.corners)
            key.Add(corner);
        // A quad reaching behind the eye counts as the whole screen.
        DeviceBox box =
            DeviceBox::Around(quad.corners, viewProjection).value_or(DeviceBox::Whole());
        // Clipping leaves a quad wholly off screen with an empty box: x from 1.2 to 1.5 becomes
        // min 1.2, max 1.0. AddBox skips such a box, but the entry stays so that later primitives
        // keep their positions.
        box.min = glm::max(box.min, glm::vec2(-1.0f));
        box.max = glm::min(box.max, glm::vec2(1.0f));
        entries_.push_back({key.value(), box});
    }
    pending_.clear();
}

void DrawLog::AddSolid(std::uint64_t key, std::optional<DeviceBox> box) {
    DeviceBox within = box.value_or(DeviceBox::Whole());
    within.min = glm::max(within.min, glm::vec2(-1.0f));
    within.max = glm::min(within.max, glm::vec2(1.0f));
    entries_.push_back({key, within});
    ++solids_;
}

namespace {

float Area(const DeviceBox& box) {
    return (box.max.x - box.min.x) * (box.max.y - box.min.y);
}

// Adds a box to boxes that do not overlap, merging it with every box it overlaps.
void AddBox(std::vector<DeviceBox>& boxes, DeviceBox box) {
    if (box.empty()) return;
    for (std::size_t i = 0; i < boxes.size();) {
        if (boxes[i].Overlaps(box)) {
            box.Grow(boxes[i]);
            boxes[i] = boxes.back();
            boxes.pop_back();
            // Each merge removes a box from the list, so the restarts come to an end.
            i = 0;  // the grown box may reach boxes passed over already
        } else {
            ++i;
        }
    }
    boxes.push_back(box);
}

}  // namespace

void DrawLog::Changed(const DrawLog& before, const DrawLog& now, std::vector<DeviceBox>& boxes) {
    boxes.clear();
    const std::vector<Entry>& was = before.entries_;
    const std::vector<Entry>& is = now.entries_;
    // Where each key is drawn next, from a position on: a primitive made or removed shifts the
    // rest, and the walk finds its way back to the pairs past the shift.
    std::unordered_multimap<std::uint64_t, std::size_t> wasAt;
    std::unordered_multimap<std::uint64_t, std::size_t> isAt;
    bool indexed = false;
    auto nextAt = [](const std::unordered_multimap<std::uint64_t, std::size_t>& at,
                     std::uint64_t key, std::size_t from) {
        std::size_t best = SIZE_MAX;
        const auto [first, last] = at.equal_range(key);
        for (auto it = first; it != last; ++it)
            if (it->second >= from && it->second < best) best = it->second;
        return best;
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < was.size() && j < is.size()) {
        if (was[i].key == is[j].key) {
            ++i;
            ++j;
            continue;
        }
        if (!indexed) {
            wasAt.reserve(was.size());
            isAt.reserve(is.size());
            for (std::size_t k = 0; k < was.size(); ++k)
                wasAt.emplace(was[k].key, k);
            for (std::size_t k = 0; k < is.size(); ++k)
                isAt.emplace(is[k].key, k);
            indexed = true;
        }
        // The shorter way back to a pair: this frame's primitive drawn later in the kept frame
        // (primitives of the kept one were removed), or the kept one's drawn later in this one
        // (primitives were made); neither: this pair itself changed.
        const std::size_t removedUpTo = nextAt(wasAt, is[j].key, i + 1);
        const std::size_t madeUpTo = nextAt(isAt, was[i].key, j + 1);
        const std::size_t removed = removedUpTo == SIZE_MAX ? SIZE_MAX : removedUpTo - i;
        const std::size_t made = madeUpTo == SIZE_MAX ? SIZE_MAX : madeUpTo - j;
        if (removed != SIZE_MAX && removed <= made) {
            for (; i < removedUpTo; ++i)
                AddBox(boxes, was[i].box);
        } else if (made != SIZE_MAX) {
            for (; j < madeUpTo; ++j)
                AddBox(boxes, is[j].box);
        } else {
            AddBox(boxes, was[i++].box);
            AddBox(boxes, is[j++].box);
        }
    }
    for (; i < was.size(); ++i)
        AddBox(boxes, was[i].box);
    for (; j < is.size(); ++j)
        AddBox(boxes, is[j].box);
    // Too scattered to draw box by box: the two boxes whose union adds the least area are joined
    // until few are left, so a change far from the others (a pulse) keeps a box of its own.
    while (boxes.size() > kMaxBoxes) {
        std::size_t joinA = 0;
        std::size_t joinB = 1;
        float leastAdded = std::numeric_limits<float>::max();
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                DeviceBox both = boxes[a];
                both.Grow(boxes[b]);
                const float added = Area(both) - Area(boxes[a]) - Area(boxes[b]);
                if (added < leastAdded) {
                    leastAdded = added;
                    joinA = a;
                    joinB = b;
                }
            }
        }
        DeviceBox joined = boxes[joinA];
        joined.Grow(boxes[joinB]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(joinB));
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(joinA));
        AddBox(boxes, joined);  // it may reach others now
    }
}

std::uint64_t DrawState() {
    LookHash state;
    for (GLenum capability : {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST})
        state.Add(gl::IsEnabled(capability) == GL_TRUE);
    GLboolean depthWrites = GL_FALSE;
    gl::GetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    state.Add(depthWrites == GL_TRUE);
    GLint scissor[4] = {};
    gl::GetIntegerv(GL_SCISSOR_BOX, scissor);
    GLint depthFunc = 0;
    gl::GetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    for (GLint v : scissor)
        state.Add(static_cast<int>(v));
    state.Add(static_cast<int>(depthFunc));
    return state.value();
}

}  // namespace cl
