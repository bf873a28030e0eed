/*
 * Swaps a new double into the shared services, which own it; the returned reference lasts until it
 * is replaced.
 */
#include "support/NotificationsDouble.h"

#include <memory>

#include "platform/Services.h"

namespace test {

NotificationsDouble& NotificationsDouble::Install() {
  auto fresh = std::make_unique<NotificationsDouble>();
  NotificationsDouble& d = *fresh;
  platform::Services::Get().notifications = std::move(fresh);
  return d;
}

}  // namespace test
