// ItemPetAndMonster, ItemSeekSkillAndMatchIcon, ItemSeekAttrAndMatchIcon, UsedSeekSkillDetail and ItemPetUsedSkill:
// a team place against its monster, a candidate's traits marked where they count, and the seek skills at work.
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "game/rules/common/colors.h"
#include "game/rules/pet/adventure.h"
#include "game/rules/pet/pet_rules.h"
#include "game/rules/pet/roster.h"
#include "ui/features/pet/adventure/hunt_common.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

using namespace UIFeaturePet;

constexpr int kTraitPlaces = 3;
constexpr MessageId kUsedSkillCaption{4525};
constexpr MessageId kNoSkillUsed{4520};

// One team place, with the pet's traits and the monster's demands side by side. Both halves are
// filled by the same FillTraits, which relies on how the slots are numbered.
class UIBinderItemPetAndMonster final : public ItemBinder<AdventurePetAndMonsterAttrib_result> {
 public:
  // The gaps are slots in use: each trait group takes three numbers in a row, so the pet's tiles
  // are 3 to 5 and its marks 6 to 8, the monster's 10 to 12 and 13 to 15. A new slot must not be
  // given one of these.
  enum Slot {
    Img_PetIcon = 1,
    Con_EmptyPlace = 2,
    Son_PetAttr1 = 3,
    Img_PetMatch1 = 6,
    Img_MonsterIcon = 9,
    Son_MonsterAttr1 = 10,
    Img_MonsterMatch1 = 13,
  };
  enum Event { AddPet_ItemPetAndMonster = 1 };

  void Refresh() override {
    // Kept for AddPet, which needs the mission's id when the place is tapped. Without a mission
    // the cell is left as it is.
    adventure_info = TD::obj.Get<pet_adventure_info>(HuntPanels::kMission);
    if (!adventure_info) return;
    const AdventurePetAndMonsterAttrib_result& result = data;
    onUpdateState_ShowOrHide(Img_PetIcon, result.pet != nullptr);
    onUpdateState_ShowOrHide(Con_EmptyPlace, result.pet == nullptr);
    if (result.pet) {
      onUpdateImg(Img_PetIcon, result.pet->icon);
      FillTraits(Son_PetAttr1, Img_PetMatch1, result.pet_attribs, true);
    } else {
      // An empty place is filled with no traits, which hides the tiles and marks of a pet shown
      // here before.
      FillTraits(Son_PetAttr1, Img_PetMatch1, {}, true);
    }
    if (result.monster) onUpdateImg(Img_MonsterIcon, result.monster->icon);
    FillTraits(Son_MonsterAttr1, Img_MonsterMatch1, result.monster_attribs, false);
  }

  void AddPet() {
    if (!adventure_info) return;
    // Left before the panel is loaded, since the selection takes from it the mission whose pets it
    // offers.
    TD::val.Set(HuntPanels::kMissionId, adventure_info->id);
    UIHub::LoadUI(UIPanelType::SelectMissionPet);
  }

  Ref<pet_adventure_info> adventure_info;

 private:
  /// A pet's traits are found by id, a monster's demands by type; more than the places hide them all.
  void FillTraits(int firstPlace, int firstMark, const std::vector<AdventureAttrib_result>& traits, bool petSide) {
    // With four traits nothing fits, and all three tiles and marks are hidden rather than the
    // first three shown.
    const bool fits = std::ssize(traits) <= kTraitPlaces;
    for (int place = 0; place < kTraitPlaces; ++place) {
      const bool filled = fits && place < std::ssize(traits);
      onUpdateState_ShowOrHide(firstPlace + place, filled);
      // A mark needs both a filled place and a trait that counts. For a monster, place 1 is tile
      // 11 and mark 14.
      onUpdateState_ShowOrHide(firstMark + place, filled && traits[place].enable);
      if (!filled) continue;
      const Ref<pet_adventure_attrib_config> row = petSide ? GetAdventureAttribConfigByAttrId(traits[place].id)
                                                           : GetAdventureAttribConfigByAttrType(traits[place].id);
      if (row) onUpdateSonItem(firstPlace + place, row);
    }
  }
};

// A seek skill of a candidate, with a mark when the result says it counts.
class UIBinderItemSeekSkillAndMatchIcon final : public ItemBinder<AdventureSkill_result> {
 public:
  enum Slot { Son_Skill = 1, Img_Match = 2 };

  void Refresh() override {
    result = data;
    const Ref<pet_adventure_skill_config> row =
        PrototypeStorage::Instance().dict_pet_adventure_skill_config.Get(result.id);
    // A refilled cell shows no tile of the trait before.
    if (const auto son = GetObj(Son_Skill); son && son->ActiveSelf() != (row != nullptr)) {
      // Switched only when the tile's state differs from what is wanted, and before the tile is
      // filled below.
      onUpdateState_ShowOrHide(Son_Skill, row != nullptr);
    }
    if (row) onUpdateSonItem(Son_Skill, row);
    onUpdateState_ShowOrHide(Img_Match, result.enable);
  }

  AdventureSkill_result result;
};

// The counterpart for attributes. The id is the row's own key here, unlike a monster's demands,
// which are found by type.
class UIBinderItemSeekAttrAndMatchIcon final : public ItemBinder<AdventureAttrib_result> {
 public:
  enum Slot { Son_Attr = 1, Img_Match = 2 };

  void Refresh() override {
    result = data;
    const Ref<pet_adventure_attrib_config> row =
        PrototypeStorage::Instance().dict_pet_adventure_attrib_config.Get(result.id);
    // A refilled cell shows no tile of the trait before.
    if (const auto son = GetObj(Son_Attr); son && son->ActiveSelf() != (row != nullptr)) {
      onUpdateState_ShowOrHide(Son_Attr, row != nullptr);
    }
    if (row) onUpdateSonItem(Son_Attr, row);
    onUpdateState_ShowOrHide(Img_Match, result.enable);
  }

  AdventureAttrib_result result;
};

/// A pet and the ids of its seek skills at work.
using PetAndSkills = std::pair<int, std::vector<int>>;

// Lists each pet of the team with its seek skills at work, as the detail left them in TD. Without
// that entry only the title and caption are set.
class UIBinderUsedSeekSkillDetail final : public ClosableBinder {
 public:
  enum Slot { Txt_Title = 1, Txt_Caption = 2, Con_NoSkill = 3, Lst_Rows = 4 };
  enum Event { Close_UsedSeekSkillDetail = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, Messages::kSeekSkill);
    onUpdateTxt(Txt_Caption, kUsedSkillCaption);
    const Ref<Keyed<std::vector<int>>> skills = TD::obj.Take<Keyed<std::vector<int>>>(HuntPanels::kActiveSkills);
    if (!skills) return;
    activeSkills = *skills;
    // This shows only when no pet is listed at all; a listed pet without skills gets its own text
    // in its row.
    onUpdateState_ShowOrHide(Con_NoSkill, activeSkills.empty());
    // Copied into a vector of pairs, the form the rows take as their data, in the order the skills
    // were keyed.
    PetAndSkillList.assign(activeSkills.begin(), activeSkills.end());
    onUpdateLst(Lst_Rows, PetAndSkillList);
  }

  Keyed<std::vector<int>> activeSkills;
  std::vector<PetAndSkills> PetAndSkillList;
};

class UIBinderItemPetUsedSkill final : public ItemBinder<PetAndSkills> {
 public:
  // Each skill group is a container followed by its icon, text and frame: 3 to 6 for the first, 7
  // to 10 for the second. Only the start of the second is named, so both groups must keep the same
  // order.
  enum Slot {
    Txt_NotUsed = 1,
    Img_Pet = 2,
    Con_Skill1 = 3,
    Img_Skill1 = 4,
    Txt_Skill1 = 5,
    Img_Frame1 = 6,
    Con_Skill2 = 7,
  };

  void Refresh() override {
    onUpdateTxt(Txt_NotUsed, kNoSkillUsed);
    onUpdateImg(Img_Pet, GetPetIcon(data.first));
    const std::vector<int>& skills = data.second;
    // There are places for two skills; with more, only the pet's picture and the text are set.
    if (skills.size() > 2) return;
    onUpdateState_ShowOrHide(Txt_NotUsed, skills.empty());
    for (int group = 0; group < 2; ++group) {
      const int at = group == 0 ? Con_Skill1 : Con_Skill2;
      const bool shown = group < std::ssize(skills);
      // Set for both groups each time, so that a row reused for a pet with one skill hides the
      // second.
      onUpdateState_ShowOrHide(at, shown);
      if (!shown) continue;
      const Ref<pet_adventure_skill_config> row =
          PrototypeStorage::Instance().dict_pet_adventure_skill_config.Get(skills[group]);
      if (!row) continue;
      // The offset within the first group is applied to either one: for the second, 7 + (4 - 3)
      // gives slot 8 for the icon.
      onUpdateImg(at + (Img_Skill1 - Con_Skill1), row->icon);
      onUpdateTxt(at + (Txt_Skill1 - Con_Skill1), row->descripition);
      onUpdateImg(at + (Img_Frame1 - Con_Skill1), UIFeatureCommon::GetPetSeekSkillAndAttrQualityImg(row->rare));
    }
  }
};

}  // namespace

void RegisterItemPetAndMonster(UIHandler& handlers) {
  // Of the cells here only the team place answers a tap; the others just show the data they are
  // given.
  handlers.Panel<UIBinderItemPetAndMonster>(UIPanelType::ItemPetAndMonster)
      .On(UIBinderItemPetAndMonster::AddPet_ItemPetAndMonster, &UIBinderItemPetAndMonster::AddPet);
  handlers.Panel<UIBinderItemSeekSkillAndMatchIcon>(UIPanelType::ItemSeekSkillAndMatchIcon);
  handlers.Panel<UIBinderItemSeekAttrAndMatchIcon>(UIPanelType::ItemSeekAttrAndMatchIcon);
  handlers.Panel<UIBinderUsedSeekSkillDetail>(UIPanelType::UsedSeekSkillDetail)
      .OnClose(UIBinderUsedSeekSkillDetail::Close_UsedSeekSkillDetail);
  handlers.Panel<UIBinderItemPetUsedSkill>(UIPanelType::ItemPetUsedSkill);
}

}  // namespace tavu
