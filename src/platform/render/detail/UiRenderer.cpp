// SPDX-License-Identifier: MIT
#include "platform/render/detail/UiRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.hpp"
#include "platform/ParticleEmitter.hpp"
#include "platform/Renderers.hpp"
#include "platform/Scene.hpp"
#include "platform/render/detail/LabelFit.hpp"
#include "platform/render/detail/PictureDrawing.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/FadeGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"

namespace cl {
namespace {

// A pressed button draws slightly smaller about its middle.
constexpr float kPressedScale = 0.95f;

// Rectangles are x, y, width, height. (0, 0, 100, 100) and (80, 50, 100, 20) give (80, 50, 20,
// 20); rectangles that do not meet give a size of zero, never a negative one.
glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
    const glm::vec2 lo = glm::max(glm::vec2(a), glm::vec2(b));
    const glm::vec2 hi =
        glm::min(glm::vec2(a) + glm::vec2(a.z, a.w), glm::vec2(b) + glm::vec2(b.z, b.w));
    return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

// Horizontal and vertical placement of an alignment: 0 left/bottom, 0.5 centre, 1 right/top.
glm::vec2 AlignmentFactors(TextAlignment alignment) {
    // Relies on the enum running left, centre, right within rows from top to bottom. Index 5 gives
    // x = 2 * 0.5 = 1 and y = 1 - 1 * 0.5 = 0.5: right, middle.
    const int index = static_cast<int>(alignment);
    const float x = static_cast<float>(index % 3) * 0.5f;
    const float y = 1.0f - static_cast<float>(index / 3) * 0.5f;
    return {x, y};
}

}  // namespace

// Not being interactable wins over being pressed. Opaque red (1, 0, 0) then has a grey of 0.299,
// mixes to about (0.51, 0.21, 0.21), and darkens to about (0.42, 0.17, 0.17) with alpha 0.75.
glm::vec4 ButtonLook(glm::vec4 color, bool interactable, bool pressed) {
    if (!interactable) {
        const float grey = glm::dot(glm::vec3(color), glm::vec3(0.299f, 0.587f, 0.114f));
        return {glm::mix(glm::vec3(color), glm::vec3(grey), 0.7f) * 0.82f, color.a * 0.75f};
    }
    if (pressed) return {glm::vec3(color) * 0.8f, color.a};
    return color;
}

// Resets the state that the other methods share (transform, alpha, clips), gathers what they look
// up by object, then walks each root canvas in sort order. res_ and layout_ point at the caller's
// objects, so the drawing methods rely on being called from here.
void UiRenderer::Draw(Scene& scene, RenderResources& resources, glm::ivec2 screenSize,
                      const ViewportLayout& layout) {
    res_ = &resources;
    layout_ = &layout;
    // At least one pixel each way, since ApplyScissor divides by it and the projection needs a
    // non-zero extent.
    screen_ = glm::max(screenSize, glm::ivec2(1));
    projection_ = glm::ortho(0.0f, static_cast<float>(screen_.x), 0.0f,
                             static_cast<float>(screen_.y), -100000.0f, 100000.0f);
    visual_ = glm::mat4(1.0f);
    alpha_ = 1.0f;
    clips_.clear();

    // The lists hold plain pointers and are searched for again only when the scene or one of its
    // versions differs. Adding or removing one of these components must therefore change a
    // version, or a list goes stale.
    if (listed_.scene != scene.serial() || listed_.structure != scene.structureVersion() ||
        listed_.hierarchy != scene.hierarchyVersion()) {
        listed_.scene = scene.serial();
        listed_.structure = scene.structureVersion();
        listed_.hierarchy = scene.hierarchyVersion();
        listed_.scrolls = scene.FindObjectsOfType<ScrollView>();
        listed_.buttons = scene.FindObjectsOfType<Button>();
        listed_.canvases = scene.FindObjectsOfType<Canvas>();
    }
    viewports_.clear();
    for (const ScrollView* scroll : listed_.scrolls) {
        // A scroll view without a viewport of its own clips at its own object.
        const RectTransform* viewport = scroll->viewport.Get();
        viewports_.insert(viewport ? &viewport->gameObject() : &scroll->gameObject());
    }
    // Refilled every frame, unlike the lists, because enabled, pressed and interactable are read
    // from the buttons here and can differ from one frame to the next.
    buttonImages_.clear();
    pressedButtons_.clear();
    for (const Button* button : listed_.buttons) {
        if (!button->enabled()) continue;
        const Image* image = button->targetImage.Get();
        // Without a target image the button tints the Image on its own object, if there is one.
        if (!image) image = button->gameObject().GetComponent<Image>();
        if (image) buttonImages_[image] = button;
        if (button->isPressed() && button->interactable)
            pressedButtons_[&button->gameObject()] = button;
    }

    // By sort order, each after its equals (in the order found): a stable sort without its
    // buffer.
    roots_.clear();
    for (Canvas* canvas : listed_.canvases)
        if (canvas->enabled() && canvas->isRootCanvas())
            roots_.insert(std::upper_bound(roots_.begin(), roots_.end(), canvas,
                                           [](const Canvas* a, const Canvas* b) {
                                               return a->sortOrder < b->sortOrder;
                                           }),
                          canvas);

    // Quads are layered by drawing order alone: what is drawn later covers what came before.
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
    res_->quads.Begin(projection_);
    for (Canvas* canvas : roots_) {
        canvas->Refresh();  // layout changes made after the canvases' Update show this frame
        DrawNode(canvas->gameObject());
    }
    // The last batch must go out before the scissor changes. With every clip popped, ApplyScissor
    // then sets the whole viewport again.
    res_->quads.Flush();
    ApplyScissor();
}

// Draws the object's own components, then its children in order, so children cover their parent
// and later siblings cover earlier ones. An inactive object hides its whole subtree.
void UiRenderer::DrawNode(GameObject& object) {
    if (!object.activeSelf()) return;
    const glm::mat4 savedVisual = visual_;
    const float savedAlpha = alpha_;
    // Fades multiply down the tree: a group at 0.5 inside another at 0.5 draws at 0.25.
    if (const auto* fade = object.GetComponent<FadeGroup>(); fade && fade->enabled())
        alpha_ *= fade->alpha;
    if (alpha_ <= 0.0f) return;
    if (const auto it = pressedButtons_.find(&object); it != pressedButtons_.end()) {
        if (const auto* rect = object.GetComponent<RectTransform>()) {
            const Rect r = rect->rect();
            const glm::vec3 centre = object.transform().TransformPoint(glm::vec3(r.center(), 0.0f));
            // Moves the centre to the origin, scales, and moves it back. With the centre at x =
            // 100, an edge at 120 comes to 100 + 20 * 0.95 = 119. As this goes into visual_, the
            // children shrink about the same point, while the transforms that layout and input
            // read stay as they are.
            visual_ = visual_ * glm::translate(glm::mat4(1.0f), centre) *
                      glm::scale(glm::mat4(1.0f), glm::vec3(kPressedScale, kPressedScale, 1.0f)) *
                      glm::translate(glm::mat4(1.0f), -centre);
        }
    }
    const glm::mat4 toScreen = visual_ * object.transform().localToWorldMatrix();

    // Components draw in the order the object holds them, so a later one covers an earlier one.
    for (const auto& owned : object.components()) {
        const Component* component = owned.get();
        if (!component->enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component)) {
            DrawImage(*image, toScreen);
        } else if (const auto* text = dynamic_cast<const Text*>(component)) {
            DrawText(*text, toScreen);
        } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(component)) {
            const PictureAtlas::Entry* dot = res_->atlas.Find("soft-dot");
            // Without the dot picture, particles are drawn as plain white squares in their colour.
            const PictureAtlas::Entry& look = dot ? *dot : res_->atlas.white();
            const float scale = std::abs(object.transform().lossyScale().x);
            for (const Particle& p : emitter->particles()) {
                // Only the centre goes through visual_; the corners are added on the screen's
                // axes, so particles are not turned with their object.
                const glm::vec3 centre =
                    glm::vec3(visual_ * glm::vec4(emitter->WorldPosition(p), 1.0f));
                // Half the side: a particle of size 8 on an object scaled by 2 gives 8, a square
                // of 16.
                const float h = p.size * scale * 0.5f;
                res_->quads.Add(look.texture,
                                {centre + glm::vec3(-h, h, 0), centre + glm::vec3(h, h, 0),
                                 centre + glm::vec3(h, -h, 0), centre + glm::vec3(-h, -h, 0)},
                                look.uvMin, look.uvMax, Faded(p.color));
                ++res_->stats.quads;
            }
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component)) {
            // An empty or unknown sprite name draws a plain rectangle in the sprite's colour.
            const PictureAtlas::Entry* entry =
                sprite->sprite.empty() ? nullptr : res_->atlas.Find(sprite->sprite);
            const glm::vec2 half = sprite->size * 0.5f;
            DrawPicture(res_->quads, entry ? *entry : res_->atlas.white(), toScreen, -half, half,
                        Faded(sprite->color), PictureFit::Stretch);
            ++res_->stats.quads;
        } else if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component)) {
            // A solid on the screen (an icon cube): lit like the world's, tested only against
            // the other solids of the screen.
            res_->quads.Flush();
            // The quads gathered so far were flushed just above, so the solid lands on top of
            // them, in its place in the order.
            gl::Enable(GL_DEPTH_TEST);
            gl::DepthMask(GL_TRUE);
            const std::vector<MeshInstance> one{
                MeshInstance::For(toScreen, Faded(mesh->material.color), mesh->material.shading)};
            // Screen space keeps x right and y up with z towards the viewer's back, as the world.
            const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
            res_->meshes.Begin(projection_ * flipZ, res_->lightDirection, true);
            res_->meshes.Draw(mesh->mesh, one);
            ++res_->stats.meshInstances;
            // Off again, or the quads that follow would be tested against the depth this solid
            // wrote.
            gl::Disable(GL_DEPTH_TEST);
        }
    }

    // The clip starts after the object's own components, so it cuts the children but not the
    // viewport's own picture.
    const bool clips = viewports_.count(&object) > 0;
    if (clips) PushClip(object);
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        DrawNode(t.GetChild(i)->gameObject());
    if (clips) PopClip();
    // The press scale holds for this subtree only; the next sibling starts from the parent's
    // transform.
    visual_ = savedVisual;
    alpha_ = savedAlpha;
}

void UiRenderer::DrawImage(const Image& image, const glm::mat4& toScreen) {
    const auto* rect = image.gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    glm::vec4 color = image.color;
    if (const auto it = buttonImages_.find(&image); it != buttonImages_.end())
        color = ButtonLook(color, it->second->interactable, it->second->isPressed());
    color = Faded(color);
    if (color.a <= 0.0f) return;
    const PictureAtlas::Entry* entry =
        image.sprite.empty() ? nullptr : res_->atlas.Find(image.sprite);
    const Rect r = rect->rect();
    // Without a picture there is no shape to keep and no border to slice, so the white entry is
    // simply stretched over the rectangle.
    const PictureFit fit = !entry                 ? PictureFit::Stretch
                           : image.preserveAspect ? PictureFit::PreserveAspect
                                                  : PictureFit::Sliced;
    DrawPicture(res_->quads, entry ? *entry : res_->atlas.white(), toScreen, r.min, r.max(), color,
                fit);
    ++res_->stats.quads;
}

// Fits the text to its rectangle, takes the block from the text cache at the fitted raster size,
// and adds one quad per colour run. Positions are worked out in the rectangle's units, and
// toScreen brings them to the screen.
void UiRenderer::DrawText(const Text& text, const glm::mat4& toScreen) {
    if (text.text.empty() || text.color.a <= 0.0f || !(text.fontSize > 0.0f)) return;
    const auto* rect = text.gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    // The length of the transform's y axis: how many screen pixels one local unit covers,
    // whichever way the label is turned. At a scale of 2 a font size of 20 needs glyphs of about
    // 40 pixels.
    const float pixelsPerUnit = glm::length(glm::vec3(toScreen[1]));
    if (RasterTextSize(text.fontSize * pixelsPerUnit) < 2) return;  // a popup growing from zero
    const Rect r = rect->rect();
    const LabelFit fit = Fitted(text.text, text.fontSize, pixelsPerUnit, r.size);
    const int rasterSize = fit.rasterSize;
    if (rasterSize < 2) return;
    // Texture pixels per local unit. Raster size 40 for font size 20 at fit scale 1 gives 2, so a
    // block 80 pixels wide covers 40 units; at fit scale 0.5 it gives 4, and the same block covers
    // 20.
    const float rasterPerUnit = static_cast<float>(rasterSize) / (text.fontSize * fit.scale);
    const TextCache::Block* block = res_->text.Get(text.text, rasterSize, fit.wrapWidth);
    // While uploads are held a block has no texture yet, and its label is left out.
    if (!block || block->runs.empty() || !block->texture.valid()) return;
    ++res_->stats.labels;

    const glm::vec2 align = AlignmentFactors(text.alignment);
    const float blockHeight = static_cast<float>(block->size.y) / rasterPerUnit;
    // The top edge of the first line, with y upwards. In a box from 0 to 100, a block 40 high has
    // its top at 100 for top, 70 for middle and 40 for bottom alignment. A block taller than its
    // box sticks out evenly when centred.
    const float top = r.min.y + blockHeight + (r.size.y - blockHeight) * align.y;
    const glm::vec2 textureSize(block->texture.size());
    // Keep glyphs on whole pixels when the label is not turned, so they stay crisp.
    const bool upright = std::abs(toScreen[0][1]) < 1e-4f && std::abs(toScreen[1][0]) < 1e-4f;
    for (const TextCache::Run& run : block->runs) {
        // Each line is aligned by its own width, not the block's: in a box 200 wide, a centred
        // line of 100 starts at 50, and a run 30 further along it at 80.
        const float lineWidth =
            static_cast<float>(block->lineWidths[static_cast<std::size_t>(run.line)]) /
            rasterPerUnit;
        const float left = r.min.x + (r.size.x - lineWidth) * align.x +
                           static_cast<float>(run.at.x) / rasterPerUnit;
        // Texture rows count downwards and local y upwards, hence the subtraction.
        const float runTop = top - static_cast<float>(run.at.y) / rasterPerUnit;
        const glm::vec2 size = glm::vec2(run.size) / rasterPerUnit;
        std::array<glm::vec3, 4> corners =
            RectCorners(toScreen, {left, runTop - size.y}, {left + size.x, runTop});
        if (upright) {
            // One shift, taken from the first corner, moves all four, so the quad keeps its size:
            // a corner at 10.4 moves by -0.4, and so do the others.
            const glm::vec3 shift = glm::round(corners[0]) - corners[0];
            for (glm::vec3& c : corners)
                c += glm::vec3(shift.x, shift.y, 0.0f);
        }
        // A run's own colour replaces the label's, but the alphas multiply: 0.5 in a label of 0.5
        // gives 0.25, before the fade groups' share.
        const glm::vec4 color = Faded(
            run.color ? glm::vec4(glm::vec3(*run.color), run.color->a * text.color.a) : text.color);
        res_->quads.Add(block->texture.id(), corners, glm::vec2(run.at) / textureSize,
                        glm::vec2(run.at + run.size) / textureSize, color);
        ++res_->stats.quads;
    }
}

LabelFit UiRenderer::Fitted(const std::string& text, float fontSize, float pixelsPerUnit,
                            glm::vec2 box) {
    // Fitting measures the text a few times; a label that does not change is fitted once.
    const FitKey wanted{fontSize, pixelsPerUnit, box.x, box.y, text, {}};
    if (const auto it = fits_.find(wanted); it != fits_.end()) return it->second;
    // Keeps the table bounded, for instance while a label's size is animated and every frame asks
    // for a new fit. Results are returned by value, so clearing leaves no caller with a dangling
    // one.
    if (fits_.size() >= 1024) fits_.clear();
    TextCache& cache = res_->text;
    const LabelFit fit = FitLabel(fontSize, pixelsPerUnit, box, [&](int size, int wrap) {
        return cache.MeasureText(text, size, wrap);
    });
    FitKey key{fontSize, pixelsPerUnit, box.x, box.y, {}, text};
    fits_.emplace(std::move(key), fit);
    return fit;
}

// Hashes through text(), so a borrowing key and an owning key of the same text land in the same
// place. Multiplying before each xor makes the order count: swapping width and height changes the
// hash.
std::size_t UiRenderer::FitKeyHash::operator()(const FitKey& key) const {
    std::size_t hash = std::hash<std::string_view>()(key.text());
    for (float value : {key.fontSize, key.pixelsPerUnit, key.width, key.height})
        hash = hash * 1099511628211u ^ std::hash<float>()(value);
    return hash;
}

// Narrows drawing to the viewport's rectangle, cut by the clip around it, so a nested scroll view
// cannot draw outside its outer one. Each call needs one PopClip.
void UiRenderer::PushClip(const GameObject& viewport) {
    const auto* rect = viewport.GetComponent<RectTransform>();
    if (!rect) {
        // Without a rectangle nothing is narrowed, but an entry is still pushed so that the
        // matching PopClip does not remove an outer clip.
        clips_.push_back(clips_.empty() ? glm::vec4(0, 0, screen_) : clips_.back());
        return;
    }
    const Rect r = rect->screenRect();
    glm::vec4 clip(r.min, r.size);
    if (!clips_.empty()) clip = Intersect(clip, clips_.back());
    // Quads already gathered belong under the old scissor, which applies when they are flushed, so
    // they go out before it changes.
    res_->quads.Flush();
    clips_.push_back(clip);
    ApplyScissor();
}

void UiRenderer::PopClip() {
    // The children's quads must be drawn while their clip still holds.
    res_->quads.Flush();
    clips_.pop_back();
    ApplyScissor();
}

void UiRenderer::ApplyScissor() {
    // Without a clip, the scissor is the viewport itself (the bars stay untouched).
    const glm::vec4 clip = clips_.empty() ? glm::vec4(0, 0, screen_) : clips_.back();
    // Clips are in canvas screen pixels, the scissor in frame pixels. From a width of 1920 to a
    // viewport of 1280, a clip from 100 to 200 becomes 66.7 to 133.3 and is widened to 66 to 134,
    // so that pixels partly covered at the edge are kept.
    const glm::vec2 scale = glm::vec2(layout_->size()) / glm::vec2(screen_);
    const glm::vec2 lo = glm::floor(glm::vec2(clip) * scale);
    const glm::vec2 hi = glm::ceil((glm::vec2(clip) + glm::vec2(clip.z, clip.w)) * scale);
    const glm::ivec2 origin = layout_->origin() + glm::ivec2(lo);
    const glm::ivec2 size = glm::max(glm::ivec2(hi - lo), glm::ivec2(0));
    // Only inside the part of the frame being drawn.
    const glm::ivec4 drawn = res_->drawnBox;
    const glm::ivec2 from = glm::max(origin, glm::ivec2(drawn.x, drawn.y));
    const glm::ivec2 to = glm::min(origin + size, glm::ivec2(drawn.x + drawn.z, drawn.y + drawn.w));
    // No overlap gives a size of zero, which draws nothing; GL rejects a negative scissor size and
    // would keep the previous box.
    const glm::ivec2 inside = glm::max(to - from, glm::ivec2(0));
    gl::Scissor(from.x, from.y, inside.x, inside.y);
}

}  // namespace cl
