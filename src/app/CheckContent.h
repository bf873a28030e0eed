#pragma once
// `game --check-content`: loads and validates all content, with the cross-references between tables,
// templates and layouts, and lists every problem.
#include <string>
#include <vector>

namespace app {

// Every problem found, each "<file>: <json path>: <problem>"; empty when the content is sound.
std::vector<std::string> CheckContent();
int RunCheckContent();

}  // namespace app
