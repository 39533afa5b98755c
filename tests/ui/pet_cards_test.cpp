#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "data/temp_data.h"
#include "game/rules/pet/pet_rules.h"
#include "game/rules/pet/roster.h"
#include "game/tips/tips_manager.h"
#include "protocol/requests.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/pet/pet_keys.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_linker.h"

namespace tavu {
namespace {

namespace Pet = UIFeaturePet;

constexpr int kOwned = 302, kOwnedToo = 303, kWhole = 304, kShort = 305, kShortToo = 306;
enum CardSlot { Txt_Name = 4, Img_CombineNew = 59, Img_UpStarNew = 60 };

bool Shown(const UIHolder& card, int slot) {
  const Handle<SceneObject> dot = card.GetObj(slot);
  return dot && dot->ActiveSelf();
}

std::string NameOf(int pet) { return Pet::GetPetConfigByPetId(pet)->name; }

/// The pet card inside a storage cell.
UIHolder& CardOf(const UIHolder& cell) {
  for (const Handle<UIHolder>& view : cell.Object().GetComponentsInChildren<UIHolder>()) {
    if (view->typeID == UIPanelType::ItemPetInfo) return *view;
  }
  throw std::runtime_error("the cell has no card");
}

/// The storage cell that shows that pet.
UIHolder& StorageCellOf(int pet) {
  for (const auto& cell : UIHub::GetBinders<ItemBinder<Ref<pet_config>>>(UIPanelType::ItemPet_InPetStorage)) {
    if (cell->data && cell->data->id == pet) return *cell->Holder();
  }
  throw std::runtime_error("no storage cell shows pet " + std::to_string(pet));
}

/// Two pets owned, one of them with the pieces of its next star; of three not owned, one with the pieces to combine.
void ArrangePets(EnteredPlayer& game) {
  const int starPieces = Pet::GetPetUpStarUpgradeConfig(2)->segment_need;  // a new pet is at star 1
  const int combinePieces = Pet::GetPetPieceCombineCount(kWhole);
  game.Arrange([&](server::Player me) {
    me.SetLevel(60);
    for (const int id : {kOwned, kOwnedToo}) {
      pet_info& pet = me.Add<pet_info>();
      pet.character_id = me.Id();
      pet.pet_id = id;
      pet.level = 10;
      pet.rare = Pet::GetPetConfigByPetId(id)->rare;
    }
    me.Give(Pet::kPieceItemBase + kOwned, starPieces);
    me.Give(Pet::kPieceItemBase + kWhole, combinePieces);
  });
}

// A card in a list that stays open, handed another pet as the list is filled again, shows that pet's red dots alone:
// the last pet's go at once, and a tip of the last pet that lights later stays off this card. The storage's cards with
// their combine dot, and the detail's card paging from a pet whose next star is ready to one whose is not.
TEST(PetCards, ACardHandedAnotherPetShowsThatPetsRedDotsAlone) {
  EnteredPlayer game;
  ArrangePets(game);
  StartUi();
  // The red dots follow the tips as the interface's start has them do.
  UIFeatureNew::Instance().OnStart();
  struct Ended {
    ~Ended() { UIFeatureNew::Instance().OnEnd(); }
  } ended;
  TipsManager::Instance().CreateTipsDict();
  ASSERT_TRUE(StepUntil([] { return UIFeatureTips::getTipsValue("13_" + std::to_string(kWhole)) > 0; }, 5));
  ASSERT_GT(UIFeatureTips::getTipsValue("14_" + std::to_string(kOwned) + "_2"), 0);

  OpenPanel(UIPanelType::PetStorage);
  StepFrames(5);
  UIHolder& first = StorageCellOf(kWhole);
  UIHolder& second = StorageCellOf(kShort);
  UIHolder& third = StorageCellOf(kShortToo);
  ASSERT_TRUE(Shown(CardOf(first), Img_CombineNew));
  ASSERT_FALSE(Shown(CardOf(second), Img_CombineNew));

  // The list fills its cells again in another order.
  UILinker::SetHolderItemInfo(first.insID, Pet::GetPetConfigByPetId(kShort));
  UILinker::SetHolderItemInfo(second.insID, Pet::GetPetConfigByPetId(kShortToo));
  UILinker::SetHolderItemInfo(third.insID, Pet::GetPetConfigByPetId(kWhole));
  StepFrames(1);
  ASSERT_EQ(TextOf(CardOf(first), Txt_Name), NameOf(kShort));
  EXPECT_FALSE(Shown(CardOf(first), Img_CombineNew)) << "the last pet's combine dot";
  EXPECT_TRUE(Shown(CardOf(third), Img_CombineNew));

  Protocol_gm::GMAddItem(Pet::kPieceItemBase + kShort, Pet::GetPetPieceCombineCount(kShort));
  ASSERT_EQ(AwaitReplies(), 0);
  ASSERT_TRUE(StepUntil([] { return UIFeatureTips::getTipsValue("13_" + std::to_string(kShort)) > 0; }, 5));
  StepFrames(1);
  EXPECT_TRUE(Shown(CardOf(first), Img_CombineNew));
  EXPECT_FALSE(Shown(CardOf(second), Img_CombineNew)) << "the card that showed that pet before";
  UIHub::CloseUI(UIPanelType::PetStorage);
  StepFrames(3);

  TD::val.Set(PetKeys::kDetailPet, kOwned);
  TD::val.Set(PetKeys::kDetailMode, 1);
  TD::obj.Set(PetKeys::kStorageOrder, std::vector<int>{kOwned, kOwnedToo});
  UIHolder& detail = OpenPanel(UIPanelType::PetDetail);
  StepFrames(5);
  const auto card = [] {
    for (const Handle<UIHolder>& view : UIHub::GetHolders(UIPanelType::ItemPetInfo)) {
      if (view->GetObj(Img_UpStarNew)) return view;
    }
    throw std::runtime_error("the detail shows no owned card");
  };
  ASSERT_EQ(TextOf(*card(), Txt_Name), NameOf(kOwned));
  ASSERT_TRUE(Shown(*card(), Img_UpStarNew));
  Click(detail, 1);  // to the right
  StepFrames(5);
  ASSERT_EQ(TextOf(*card(), Txt_Name), NameOf(kOwnedToo));
  EXPECT_FALSE(Shown(*card(), Img_UpStarNew)) << "the last pet's star dot";
}

// The storage's note under a few own pets says that those summoned below join them: it stays while a kind below is
// still to summon, its pieces whole or not, and goes with the last one summoned while the storage is open.
TEST(PetCards, StorageNoteGoesOnceTheLastKindBelowIsSummoned) {
  constexpr int Txt_OwnedNote = 17;
  EnteredPlayer game;
  std::vector<int> below;
  game.Arrange([&](server::Player me) {
    me.SetLevel(60);
    pet_info& pet = me.Add<pet_info>();
    pet.character_id = me.Id();
    pet.pet_id = kOwned;
    pet.level = 10;
    pet.rare = Pet::GetPetConfigByPetId(kOwned)->rare;
  });
  StartUi();
  for (const Ref<pet_config>& kind : Pet::GetAllNotGetPetList()) below.push_back(kind->id);
  ASSERT_GE(below.size(), 2U);
  UIHolder& storage = OpenPanel(UIPanelType::PetStorage);
  StepFrames(5);
  const auto noteShown = [&] { return Shown(storage, Txt_OwnedNote); };
  ASSERT_TRUE(noteShown());

  for (const int kind : below) Protocol_gm::GMAddItem(Pet::GetPetPieceId(kind), Pet::GetPetPieceCombineCount(kind));
  ASSERT_EQ(AwaitReplies(), 0);
  for (const int kind : below) {
    StepFrames(2);
    EXPECT_TRUE(noteShown()) << "with " << NameOf(kind) << " still to summon";
    Protocol_character::PetCombine(Pet::GetPetPieceId(kind));
    ASSERT_EQ(AwaitReplies(), 0);
  }
  StepFrames(2);
  EXPECT_FALSE(noteShown()) << "with every kind below summoned";
}

}  // namespace
}  // namespace tavu
