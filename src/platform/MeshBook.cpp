// SPDX-License-Identifier: MIT
#include "platform/MeshBook.hpp"

#include <mutex>
#include <utility>

namespace cl {
namespace {

// Keeps one process-wide list of named part lists, where an entry's position decides its kind.
// Register, Parts and KindCount each hold the mutex while they touch the list. Entries are only
// appended, never removed or reordered, so a kind once handed out keeps its meaning.
struct Entry {
    std::string name;
    std::vector<MeshPart> parts;
};

struct Book {
    std::mutex mutex;
    std::vector<Entry> entries;  // kind kBuiltInMeshKinds + i is entries[i]
};

// Built on first use, so a static initialiser elsewhere may already register; C++ makes that first
// construction thread-safe.
Book& TheBook() {
    static Book book;
    return book;
}

}  // namespace

MeshPart MeshPart::Box(glm::vec3 size, glm::vec3 at) {
    MeshPart part;
    part.shape = Shape::Box;
    part.size = size;
    part.at = at;
    return part;
}

MeshPart MeshPart::RoundedBox(glm::vec3 size, float bevel, int steps, glm::vec3 at) {
    MeshPart part = Box(size, at);
    part.shape = Shape::RoundedBox;
    part.bevel = bevel;
    part.segments = steps;
    return part;
}

MeshPart MeshPart::Sphere(float radius, int segments, int rings, glm::vec3 at) {
    MeshPart part;
    part.shape = Shape::Sphere;
    part.radius = radius;
    part.segments = segments;
    part.rings = rings;
    part.at = at;
    return part;
}

MeshPart MeshPart::Cylinder(glm::vec3 base, float radius, float height, int segments) {
    MeshPart part;
    part.shape = Shape::Cylinder;
    part.radius = radius;
    part.height = height;
    part.segments = segments;
    part.at = base;
    return part;
}

MeshPart MeshPart::Colored(glm::vec4 partColor) const {
    MeshPart part = *this;
    part.color = partColor;
    return part;
}

MeshKind MeshBook::Register(const std::string& name, std::vector<MeshPart> parts) {
    Book& book = TheBook();
    const std::lock_guard lock(book.mutex);
    std::size_t index = 0;
    // Linear search by name; a miss leaves index at size(), the very position push_back then
    // fills.
    while (index < book.entries.size() && book.entries[index].name != name)
        ++index;
    if (index == book.entries.size()) book.entries.push_back({name, std::move(parts)});
    return static_cast<MeshKind>(kBuiltInMeshKinds + static_cast<int>(index));
}

std::vector<MeshPart> MeshBook::Parts(MeshKind kind) {
    Book& book = TheBook();
    const std::lock_guard lock(book.mutex);
    // If kBuiltInMeshKinds were 5, kind 7 would give entries[2]; the engine's own kinds come out
    // negative.
    const int index = static_cast<int>(kind) - kBuiltInMeshKinds;
    if (index < 0 || index >= static_cast<int>(book.entries.size())) return {};
    // Copied while the lock is held, since a later push_back may move the entries.
    return book.entries[static_cast<std::size_t>(index)].parts;
}

int MeshBook::KindCount() {
    Book& book = TheBook();
    const std::lock_guard lock(book.mutex);
    return kBuiltInMeshKinds + static_cast<int>(book.entries.size());
}

}  // namespace cl
