// SPDX-License-Identifier: MIT
#include "platform/render/detail/DrawLog.hpp"

#include <algorithm>

#include "platform/LookHash.hpp"
#include "platform/render/GlApi.hpp"

namespace cl {

std::optional<DeviceBox> DeviceBox::Around(const std::array<glm::vec3, 4>& corners,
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

bool DeviceBox::Overlaps(const DeviceBox& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
           other.min.y <= max.y;
}

void DeviceBox::Grow(const DeviceBox& other) {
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
    wholes_ = 0;
}

void DrawLog::AddQuad(const std::array<glm::vec3, 4>& corners, std::uint64_t look) {
    pending_.push_back({corners, look});
}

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
        box.min = glm::max(box.min, glm::vec2(-1.0f));
        box.max = glm::min(box.max, glm::vec2(1.0f));
        entries_.push_back({key.value(), box});
    }
    pending_.clear();
}

void DrawLog::AddWhole(std::uint64_t key) {
    entries_.push_back({key, DeviceBox::Whole()});
    ++wholes_;
}

namespace {

// Adds a box to boxes that do not overlap, merging it with every box it overlaps.
void AddBox(std::vector<DeviceBox>& boxes, DeviceBox box) {
    if (box.empty()) return;
    for (std::size_t i = 0; i < boxes.size();) {
        if (boxes[i].Overlaps(box)) {
            box.Grow(boxes[i]);
            boxes[i] = boxes.back();
            boxes.pop_back();
            i = 0;  // the grown box may reach boxes passed over already
        } else {
            ++i;
        }
    }
    boxes.push_back(box);
}

}  // namespace

bool DrawLog::Changed(const DrawLog& before, const DrawLog& now, std::vector<DeviceBox>& boxes) {
    boxes.clear();
    if (before.entries_.size() != now.entries_.size()) return false;
    for (std::size_t i = 0; i < now.entries_.size(); ++i) {
        const Entry& was = before.entries_[i];
        const Entry& is = now.entries_[i];
        if (was.key == is.key) continue;
        AddBox(boxes, was.box);
        AddBox(boxes, is.box);
    }
    if (boxes.size() > kMaxBoxes) {
        // Too scattered to be worth drawing box by box: one box round all of them.
        DeviceBox all;
        for (const DeviceBox& box : boxes)
            all.Grow(box);
        boxes.assign(1, all);
    }
    return true;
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
