#pragma once
// Bakes, ahead of time, the glyphs a tree's screen labels will need: each label's own text and the
// digits and capitals that counters and headlines change to, at the size the label shows at rest. Meant
// for a loading screen, so that play bakes (and uploads) few glyphs. Inactive labels count; labels on
// world canvases, whose size follows the camera, are left to be baked when drawn.
#include "engine/scene/GameObject.h"

namespace engine {

void BakeTextAhead(const GameObject& root);

}  // namespace engine
