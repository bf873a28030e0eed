#pragma once
// The content check: loads all content and validates it, with the cross-references between tables,
// templates, scenes and layouts. `game --check-content` lists every problem; a start refuses with the
// first one, so whatever the content folder holds, the game either plays or says what is wrong.
#include <string>
#include <vector>

namespace app {

// Every problem found, each "<file>: <json path>: <problem>"; empty when the content is sound. Needs an
// engine with the game's components registered. The content is loaded once per process, so the check
// runs once and later calls give its first answer.
const std::vector<std::string>& CheckContent();
int RunCheckContent();

}  // namespace app
