#pragma once
// What the skin, weapon and dance shops share: a catalogue laid out as tiles, nine to a page, on a
// strip of pages that slides sideways; selecting a tile previews its item on the runner and wears it
// when owned; a locked item is unlocked at its page's price; a rewarded video adds 1,000 gold. Each
// shop says how it reads and writes the record, how it shows an item on the runner and how it pages.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class SkinItem;

class SubShop : public engine::Component {
 public:
  static constexpr int kTilesPerPage = 9;
  static constexpr float kPageWidth = 900.0f;   // strip units between two pages
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr int kVideoGold = 1000;

  engine::Ref<engine::Text> txtPrice;
  engine::Ref<engine::Button> btnUnlock, btnAdsUnlock;
  engine::Ref<engine::GameObject> uiSkin, uiHome, txt, grUnlock;
  std::vector<engine::Ref<engine::RectTransform>> skinContainers;
  std::vector<engine::Ref<engine::Image>> listDots;
  std::string skinItem;                          // the tile template
  engine::Ref<SkinItem> skinPicked, skinPickedDefault;
  int skinDefault = 0;                           // catalogue position of the worn item
  std::vector<int> priceRandom;                  // gold per page
  int curTab = 0;
  engine::Ref<engine::GameObject> btnNext, btnPrev;
  engine::Ref<engine::RectTransform> contentContainer;
  bool _isFistShow = false;
  engine::vec2 tileSpacing{280.0f, 280.0f};      // between tile centres on a page
  engine::vec4 dotOn{1.0f}, dotOff{1.0f, 1.0f, 1.0f, 0.35f};

  void ReadFields(engine::FieldReader& f) override;

  void StartShop();
  void Refresh();
  void Button_Skins_Show();
  void Button_Skins_Hide();
  // The selection (Show_Skin, Show_Weapon, Show_Dance): `isUse` wears an owned item.
  void Select(SkinItem* tile, bool isUse);
  void SetTab(int tab);
  void NextTab();
  void PrevTab();
  void OnRefreshBoard();
  void OpenFirstTabSkin();
  void RefreshShop();
  void SetBtnUnlockRandomStage();
  void UnLockRandom();
  void Button_Buy_Ads();
  void AddCoin();
  void Button_Buy_Gold();
  void Skin_Unlock();

  // The tiles in catalogue order.
  const std::vector<engine::Ref<SkinItem>>& tiles() const { return tiles_; }
  // The price of the current page; 0 past the authored list (the content check reports that).
  int pagePrice() const;
  // The page of catalogue position `index`: 0 for 0-8, 1 for 9-17 and so on up to `lastRange`; past
  // that, `current`.
  static int PageOf(int index, int current, int lastRange);

 protected:
  // --- what each shop fills in ---
  // Before the tiles are built: the catalogue taken as it stands now.
  virtual void beginBuild() {}
  virtual int catalogueSize() const = 0;
  virtual std::string tileName(int index) const = 0;
  virtual void setUpTile(SkinItem& tile, int index, int page) = 0;
  // The worn item's catalogue position, read from the record.
  virtual int wornInRecord() const = 0;
  virtual void showOnRunner(int index) = 0;
  // Shows the record's worn item on the runner again.
  virtual void showWornOnRunner() { showOnRunner(wornInRecord()); }
  // Wearing an owned tile picked with a tap.
  virtual void wear(SkinItem& tile) = 0;
  virtual void unlockInRecord(SkinItem& tile) = 0;
  // The item's own price (Button_Buy_Gold).
  virtual int ownPrice(const SkinItem& tile) const = 0;
  virtual bool owned(const SkinItem& tile) const;
  // On closing: the runner's look and the record's worn item put back to the worn tile's.
  virtual void restoreWorn() = 0;
  // Reads the tile's lock from the record again (items unlocked elsewhere show as owned).
  virtual void relock(SkinItem& tile);
  virtual int lastPage() const = 0;              // where NextTab stops
  virtual bool showsNext() const { return true; }
  virtual int noticePage() const { return -1; }
  virtual int openingPage() const = 0;
  // The page a short drag snaps to from the strip's position x.
  virtual int snapPage(float x) const = 0;

  int indexOf(const SkinItem& tile) const;
  SkinItem* tileAt(int index) const;

 private:
  void kick();
  std::vector<engine::Ref<SkinItem>> tiles_;
};

}  // namespace game
