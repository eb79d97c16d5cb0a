// SPDX-License-Identifier: MIT
// The renderer's own pictures (plain shapes, panels, particles, icons), drawn from shapes.
// Pictures the game registers under the same names win over these.
#pragma once

namespace cl {

// Adds every built-in picture that is not registered yet. Cheap to call again.
void RegisterBuiltInPictures();

}  // namespace cl
