#pragma once
// Opening a web address in the device's browser or store app. Every opening is traced as "url" with
// the address; the desktop stand-in opens nothing, so runs and tests never start a browser.
#include <string>

namespace platform {

class UrlOpener {
 public:
  static void Open(const std::string& address);
};

}  // namespace platform
