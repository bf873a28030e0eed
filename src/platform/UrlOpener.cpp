/*
 * Turns a request to open an address into one trace record.
 */
#include "platform/UrlOpener.h"

#include "engine/core/Trace.h"

namespace platform {

void UrlOpener::Open(const std::string& address) { engine::Trace::Emit("url", {{"address", address}}); }

}  // namespace platform
