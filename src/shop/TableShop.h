#pragma once
// A sub-shop whose catalogue is a table of the data owner (skins, weapons): the worn item is an index
// field of the record, ownership the record's list parallel to the table, and the item's own price
// the table entry's costUnlock.
#include <vector>

#include "core/DataManager.h"
#include "shop/SkinItem.h"
#include "shop/SubShop.h"

namespace game {

template <class Entry, class Saved>
class TableShop : public SubShop {
 protected:
  virtual const std::vector<Entry>& table(const DataManager& data) const = 0;
  virtual std::vector<Saved>& saved(PlayerData& record) const = 0;
  virtual int& worn(PlayerData& record) const = 0;
  // The item a tile stands for, and clearing the tile's own lock flag.
  virtual int itemOf(const SkinItem& tile) const = 0;
  virtual void clearLock(SkinItem& tile) const = 0;

  static DataManager* data() { return DataManager::Instance.get(); }

  int catalogueSize() const override { return data() ? static_cast<int>(table(*data()).size()) : 0; }
  int wornInRecord() const override { return data() ? worn(data()->playerData) : 0; }
  void wear(SkinItem& tile) override { worn(data()->playerData) = itemOf(tile); }
  void unlockInRecord(SkinItem& tile) override {
    clearLock(tile);
    PlayerData& record = data()->playerData;
    worn(record) = itemOf(tile);
    std::vector<Saved>& owned = saved(record);
    if (static_cast<size_t>(itemOf(tile)) < owned.size()) owned[static_cast<size_t>(itemOf(tile))].isUnlock = true;
  }
  int ownPrice(const SkinItem& tile) const override { return table(*data())[static_cast<size_t>(itemOf(tile))].costUnlock; }
  void restoreWorn() override {
    showOnRunner(skinDefault);
    if (data()) worn(data()->playerData) = skinDefault;
  }
};

}  // namespace game
