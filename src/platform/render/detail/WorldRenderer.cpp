// SPDX-License-Identifier: MIT
#include "platform/render/detail/WorldRenderer.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/MeshBook.hpp"
#include "platform/ParticleEmitter.hpp"
#include "platform/Renderers.hpp"
#include "platform/Scene.hpp"
#include "platform/render/detail/PictureDrawing.hpp"
#include "platform/ui/Canvas.hpp"

namespace cl {

// Gathers the scene's drawable components into two member containers, then submits them in two GL
// passes. Draw walks the objects, drops inactive ones and those IsUnderCanvas reports, and splits
// the rest between opaque batches by mesh kind and one mixed list of blended items. The batches go
// out first with depth writes on, so the blended list can be tested against them. Both containers
// are emptied at the start of a drawn frame and keep their storage; the items in them hold raw
// component pointers, so they must not be read after the scene changes.
bool IsUnderCanvas(const GameObject& object) {
    // The walk begins at the object itself, so an object that carries the Canvas counts as well.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return true;
    return false;
}

namespace {

// Where a sprite is drawn: where its transform puts it, or, upright on its parent, at its
// parent's place and scale with none of the parent's turn.
glm::mat4 SpriteMatrix(const SpriteRenderer& sprite) {
    const Transform& t = sprite.gameObject().transform();
    const Transform* parent = t.parent();
    // Without a parent there is no turn to leave out, so the ordinary matrix serves both cases.
    if (!sprite.uprightOnParent || !parent) return t.localToWorldMatrix();
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition) *
                            glm::mat4_cast(t.localRotation) *
                            glm::scale(glm::mat4(1.0f), t.localScale);
    // The parent's world rotation is left out, and with it any turn from further up. With a parent
    // at (5, 0, 0), scaled by 2 and turned 90 degrees about z, a sprite at local (0, 1, 0) lands
    // at (5, 2, 0) instead of (3, 0, 0).
    return glm::translate(glm::mat4(1.0f), parent->position()) *
           glm::scale(glm::mat4(1.0f), parent->lossyScale()) * local;
}

}  // namespace

void WorldRenderer::Draw(Scene& scene, RenderResources& res) {
    const Camera* camera = Camera::main(scene);
    if (!camera) return;
    const glm::mat4 viewProjection = camera->projectionMatrix() * camera->viewMatrix();
    // A projection that keeps handedness has a negative determinant (clip space is left-handed);
    // the game's view flips it, so its front faces wind clockwise on screen.
    const bool mirrored = glm::determinant(glm::mat3(viewProjection)) > 0.0f;
    const glm::vec3 cameraPosition = camera->transform().position();
    const glm::quat cameraRotation = camera->transform().rotation();
    const glm::vec3 forward = cameraRotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 right = cameraRotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = cameraRotation * glm::vec3(0.0f, 1.0f, 0.0f);

    // Mesh kinds index this list directly, so it needs a slot for each registered kind before the
    // walk below.
    opaque_.resize(static_cast<std::size_t>(MeshBook::KindCount()));
    for (auto& list : opaque_)
        list.clear();
    transparent_.clear();
    std::size_t sequence = 0;
    for (const auto& owned : scene.objects()) {
        const GameObject& object = *owned;
        // Counted before the skip below, so the number is the object's place in the scene's list
        // whether or not its neighbours are drawn.
        ++sequence;
        if (!object.activeInHierarchy() || IsUnderCanvas(object)) continue;
        for (const auto& component : object.components()) {
            if (!component->enabled()) continue;
            // Distance along the view direction, not straight to the object: from a camera at the
            // origin looking along +z, (3, 0, 4) has depth 4, not 5.
            const float depth = glm::dot(object.transform().position() - cameraPosition, forward);
            if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component.get())) {
                if (mesh->material.color.a <= 0.0f) continue;
                const auto kind = static_cast<std::size_t>(mesh->mesh);
                if (kind >= opaque_.size()) continue;  // a kind no one registered
                // Alpha this close to 1 is treated as solid, which allows batching and depth
                // writes; 0.998 already goes to the sorted list.
                if (mesh->material.color.a >= 0.999f) {
                    opaque_[kind].push_back(
                        MeshInstance::For(object.transform().localToWorldMatrix(),
                                          mesh->material.color, mesh->material.shading));
                } else {
                    // Meshes and particles have no sorting order of their own. The 0 puts them
                    // after sprites with a negative order and before those with a positive one.
                    transparent_.push_back({0, depth, sequence, ItemKind::Mesh, mesh});
                }
            } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get())) {
                transparent_.push_back(
                    {sprite->sortingOrder, depth, sequence, ItemKind::Sprite, sprite});
            } else if (const auto* emitter =
                           dynamic_cast<const ParticleEmitter*>(component.get())) {
                if (!emitter->particles().empty())
                    transparent_.push_back({0, depth, sequence, ItemKind::Particles, emitter});
            }
        }
    }

    RenderStats& stats = res.stats;
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    res.meshes.Begin(viewProjection, res.lightDirection, mirrored);
    for (std::size_t kind = 0; kind < opaque_.size(); ++kind) {
        res.meshes.Draw(static_cast<MeshKind>(kind), opaque_[kind]);
        stats.meshInstances += static_cast<int>(opaque_[kind].size());
    }

    // See-through things test against the solid ones but do not hide each other.
    gl::Enable(GL_BLEND);
    gl::DepthMask(GL_FALSE);
    // Sorting order outranks distance: (order 0, depth 5), (0, 9) and (1, 20) draw as 9, 5, 20.
    // Components of one object can tie on all three fields, and the stable sort then keeps their
    // order on the object.
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    res.quads.Begin(viewProjection);
    const PictureAtlas::Entry& white = res.atlas.white();
    for (const Item& item : transparent_) {
        const GameObject& object = item.component->gameObject();
        switch (item.kind) {
            case ItemKind::Sprite: {
                const auto* sprite = static_cast<const SpriteRenderer*>(item.component);
                // An empty name and a picture the atlas lacks both end up as the white entry, so
                // the sprite shows as a plain rectangle in its colour.
                const PictureAtlas::Entry* entry =
                    sprite->sprite.empty() ? &white : res.atlas.Find(sprite->sprite);
                const glm::vec2 half = sprite->size * 0.5f;
                DrawPicture(res.quads, entry ? *entry : white, SpriteMatrix(*sprite), -half, half,
                            sprite->color, PictureFit::Stretch);
                ++stats.quads;
                break;
            }
            case ItemKind::Particles: {
                const auto* emitter = static_cast<const ParticleEmitter*>(item.component);
                const PictureAtlas::Entry* dot = res.atlas.Find("soft-dot");
                const PictureAtlas::Entry& look = dot ? *dot : white;
                // Only the x scale counts, so particles stay square under an uneven scale, and the
                // absolute value keeps a mirrored parent from flipping them. Size 0.5 under scale
                // -2 gives a half-width of 0.5.
                const float scale = std::abs(object.transform().lossyScale().x);
                for (const Particle& p : emitter->particles()) {
                    const glm::vec3 centre = emitter->WorldPosition(p);
                    const float h = p.size * scale * 0.5f;
                    // Corners run clockwise from the top left as the camera sees them. Being built
                    // from its right and up axes, the quad faces the camera however the emitter is
                    // turned.
                    res.quads.Add(look.texture,
                                  {centre + (up - right) * h, centre + (up + right) * h,
                                   centre + (right - up) * h, centre - (right + up) * h},
                                  look.uvMin, look.uvMax, p.color);
                    ++stats.quads;
                }
                break;
            }
            case ItemKind::Mesh: {
                const auto* mesh = static_cast<const MeshRenderer*>(item.component);
                // Quads queued so far lie behind this mesh in the sorted order, so they must be
                // sent before it; otherwise they would blend over it.
                res.quads.Flush();
                // One instance per call, since grouping see-through meshes by kind would break the
                // back-to-front order.
                single_.assign(1, MeshInstance::For(object.transform().localToWorldMatrix(),
                                                    mesh->material.color, mesh->material.shading));
                res.meshes.Begin(viewProjection, res.lightDirection, mirrored);
                res.meshes.Draw(mesh->mesh, single_);
                ++stats.meshInstances;
                break;
            }
        }
    }
    res.quads.Flush();
    // Depth writes must be back on before the next depth clear, because GL ignores that clear
    // while the mask is off.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_DEPTH_TEST);
}

}  // namespace cl
