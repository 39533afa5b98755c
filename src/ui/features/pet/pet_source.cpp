// PetSource: where a pet's pieces are had, and their diamond price.
#include "data/temp_data.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/common/costs.h"
#include "game/rules/pet/roster.h"
#include "ui/events.h"
#include "ui/features/common/helpers/item_sources.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/pet/pet_keys.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Everything shown follows from one pet id, handed over by whoever opens the panel, and from the
// piece id derived from it.
class UIBinderPetSource final : public ClosableBinder {
 public:
  enum Slot {
    Con_SonPetItem = 1,
    Txt_GetPath = 2,
    Lst_Resources = 3,
    Img_Count = 4,
    Txt_Count = 5,
    Txt_PieceName = 6,
    Txt_Title = 7,
  };
  enum Event { DisCharge_PetSource = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, MessageId{13135});
    onUpdateTxt(Txt_GetPath, MessageId{4025});
    // Take removes the key, so the id serves this opening only; without a key petId_ stays 0.
    if (TD::val.Contains(PetKeys::kSourcePet)) petId_ = TD::val.Take(PetKeys::kSourcePet);
    onUpdateSonItem(Con_SonPetItem, petId_);
    // Must be set before UpdateCount and the list of sources, which both work from it.
    pieceId_ = UIFeaturePet::GetPetPieceId(petId_);
    // The item is created only to read its name and is given back with Recycle right after, so the
    // reference must not be used beyond this block.
    if (const Ref<Item> piece = ItemManager::CreateItem(pieceId_)) {
      onUpdateTxt(Txt_PieceName, piece->Name);
      piece->Recycle();
    }
    UpdateCount();
    onUpdateLst(Lst_Resources, UIFeatureCommon::SourcesOf(pieceId_));
  }

  /// A purchase shows at once in what is held.
  void UpdateCount() {
    const int held = UIFeatureCommon::GetItemCount(pieceId_);
    onUpdateTxt(Txt_Count, held);
    UIFeatureCommon::ReSizeNumberBg(insID, Img_Count, held);
  }

 private:
  int petId_ = 0;
  int pieceId_ = 0;
};

}  // namespace

// UpdateCount listens to the storage event and reads the count afresh, so the name and the sources
// need no rebuild when the number of pieces changes.
void RegisterPetSource(UIHandler& handlers) {
  using Page = UIBinderPetSource;
  handlers.Panel<Page>(UIPanelType::PetSource)
      .OnClose(Page::DisCharge_PetSource)
      .Listen(Events::StorageMyItemInfoArr, &Page::UpdateCount);
}

}  // namespace tavu
