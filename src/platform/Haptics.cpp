/*
 * Turns each haptic request into a trace record whose kind tells the two apart.
 */
#include "platform/Haptics.h"

#include "engine/core/Trace.h"

namespace platform {

void Haptics::Vibrate() { engine::Trace::Emit("haptics", {{"kind", "standard"}}); }
void Haptics::LightImpact() { engine::Trace::Emit("haptics", {{"kind", "light"}}); }

}  // namespace platform
