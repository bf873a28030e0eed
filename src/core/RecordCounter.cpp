/*
 * Turns one number of the record into a text and a row of shown or hidden icons; the authored kind
 * picks which number.
 */
#include "core/RecordCounter.h"

#include <string>

#include "core/DataManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"

namespace game {

void RecordCounter::ReadFields(engine::FieldReader& f) {
  std::string k;
  if (f.Read("kind", k)) {
    if (k == "gold") kind = Kind::Gold;
    else if (k == "key") kind = Kind::Key;
    else f.Error("kind", "expected \"gold\" or \"key\", not \"" + k + "\"");
  }
  f.ReadRef("txtValue", txtValue);
  f.ReadRefs("icons", icons);
}

void RecordCounter::OnEnable() {
  if (!DataManager::Instance) return;
  const PlayerData& pd = DataManager::Instance->playerData;
  const int value = kind == Kind::Gold ? pd.gold : pd.key;
  if (txtValue) txtValue->SetText(std::to_string(value));
  // With a value of 2, icons 0 and 1 are shown and icon 2 is hidden; 0 hides the whole row.
  for (size_t i = 0; i < icons.size(); ++i)
    if (icons[i]) icons[i]->SetActive(static_cast<int>(i) < value);
}

}  // namespace game
