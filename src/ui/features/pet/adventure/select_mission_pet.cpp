// SelectMissionPet and Item_InSelectMissionPet: the own pets that may go on a mission, best or highest first, each
// joining or leaving the detail's team with a tap.
#include <algorithm>

#include "data/conditions/message_ids.h"
#include "game/rules/pet/adventure.h"
#include "game/rules/pet/pet_rules.h"
#include "ui/events.h"
#include "ui/features/pet/adventure/hunt_common.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

using namespace UIFeaturePet;
using HuntPanels::PetTeam;
/// A pet and its estimate, which each cell shares rather than copies.
using Candidate = std::pair<int, Ref<const PetAdventure_effect>>;

constexpr MessageId kTitle{208006};
constexpr MessageId kByLevel{4113};
constexpr MessageId kSuccess{4112};
constexpr MessageId kExtraChance{10048};

// The pet list for one mission, whose id comes from TD::val. It keeps only the sort order; which
// pets are chosen lives in the shared team under HuntPanels::kTeam, which the cells edit, so
// rebuilding the list loses no choice.
class UIBinderSelectMissionPet final : public UIBinder {
 public:
  enum Slot {
    Txt_Title = 1,
    Btn_MakeSure = 2,
    Tog_Order = 3,
    Txt_Order = 4,
    Lst_Pets = 5,
    Con_Empty = 6,
    Txt_Empty = 7
  };
  enum Event { Close1_SelectMissionPet = 1, Close2_SelectMissionPet = 2, Order_SelectMissionPet = 3 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_MakeSure, Messages::kConfirm);
    onUpdateTxt(Txt_Order, kByLevel);
    onUpdateTxt(Txt_Empty, Messages::kNoIdlePet);
    // This must come before UpdateList, which reads the flag to pick its source. With no mission
    // id stored, OnStart ends at the next line and the list is never filled.
    SetOrderByLevel(false);
    if (!TD::val.Contains(HuntPanels::kMissionId)) return;
    adventureId = TD::val.Get(HuntPanels::kMissionId);
    UpdateList();
  }

  void UpdateList() {
    std::vector<std::pair<int, PetAdventure_effect>> candidates;
    if (IsOrderByLevel) {
      candidates = GetPet_Adventure_effect_list_SortByLevel(adventureId);
    } else {
      // The entries are moved one by one into the vector that both orders share, so the code below
      // need not know which order was asked for.
      for (auto& entry : GetBestPetForAdventure(adventureId)) candidates.push_back(std::move(entry));
    }
    // Each estimate holds a few lists: moved, not copied, into the list's values.
    AnyList values;
    values.reserve(candidates.size());
    for (auto& [pet, effect] : candidates) {
      values.emplace_back(Candidate(pet, MakeRef<const PetAdventure_effect>(std::move(effect))));
    }
    onUpdateLst(Lst_Pets, std::move(values));
    // Moving the estimates out of the pairs leaves the number of candidates as it was, so this
    // test still holds here; values has been given away by now and can't be asked.
    onUpdateState_ShowOrHide(Con_Empty, candidates.empty());
  }

  void Order() {
    // The flag and the toggle's look change together, then the whole list is asked for again in
    // the new order.
    SetOrderByLevel(!IsOrderByLevel);
    UpdateList();
  }

  /// Both buttons keep the choices made.
  static void DoMakeSureToSelctPet() {
    // Nothing is handed over here, because each tap in ToSelect has already changed the shared
    // team; the broadcast only announces it before the panel closes.
    UINotifyMgr::Broadcast(Events::U2UUpdatePetHuntingDetail);
    UIHub::CloseUI(UIPanelType::SelectMissionPet);
  }

  int adventureId = 0;
  bool IsOrderByLevel = false;

 private:
  void SetOrderByLevel(bool on) {
    IsOrderByLevel = on;
    onUpdateToggle(Tog_Order, on);
  }
};

// One pet's cell. IsSelect mirrors whether the pet's id is in the shared team: Refresh reads it
// from there, and ToSelect changes both together.
class UIBinderItem_InSelectMissionPet final : public ItemBinder<Candidate> {
 public:
  enum Slot {
    Con_SonItemPetInfo = 1,
    Tog_Select = 2,
    Txt_Success = 3,
    Txt_SuccessRate = 4,
    Txt_Caption = 5,
    Lst_Skills = 6,
    Lst_Attrs = 7,
    Con_NoSkill = 8,
  };
  enum Event { Select_PetDetail = 1 };

  void Refresh() override {
    const int petId = data.first;
    const PetAdventure_effect& effect = *data.second;
    onUpdateTxt(Txt_Success, kSuccess);
    pet = GetPetInfoByPetId(petId);
    onUpdateSonItem(Con_SonItemPetInfo, petId);
    onUpdateTxt(Txt_Caption, kExtraChance);
    // The pet's gain over going without one: an additional rate of 10 and a base of 45, against 30
    // with no pet, give "+25%".
    onUpdateTxt(Txt_SuccessRate,
                "+" + ToText(effect.addtional_loot_rate + effect.base_loot_rate - effect.nopet_Base_loot_rate) + "%");
    const std::vector<AdventureSkill_result>* skills = HuntPanels::Find(effect.pet_skills, petId);
    const Ref<PetTeam> team = TD::obj.Get<PetTeam>(HuntPanels::kTeam);
    // A refilled cell shows nothing of the pet that it showed before: it is unselected and its lists are empty.
    SetSelect(team && std::ranges::find(*team, petId) != team->end());
    const auto* attrs = team ? HuntPanels::Find(effect.pet_attribs, petId) : nullptr;
    onUpdateLst(Lst_Skills, team && skills ? *skills : std::vector<AdventureSkill_result>{});
    onUpdateLst(Lst_Attrs, attrs ? *attrs : std::vector<AdventureAttrib_result>{});
    onUpdateState_ShowOrHide(Con_NoSkill, !skills || skills->empty());
    UpdateToggleStatus();
  }

  // This fits Refresh, which writes every slot whichever pet comes in; a slot written on only some
  // paths would keep the former pet's content.
  bool RefillsWholly() const override { return true; }

  /// A full team leaves only its own pets to take out.
  void UpdateToggleStatus() {
    const Ref<PetTeam> team = TD::obj.Get<PetTeam>(HuntPanels::kTeam);
    const std::size_t members = team ? team->size() : 0;
    const std::size_t demands = data.second ? data.second->monster_attribs.size() : 0;
    // With three monster_attribs and three pets in the team, only those three cells keep their
    // toggle; taking one out makes it 2 < 3 and all toggles return. A missing estimate counts as
    // no demands.
    onUpdateState_ShowOrHide(Tog_Select, members < demands || IsSelect);
  }

  void ToSelect() {
    const Ref<PetTeam> team = TD::obj.Get<PetTeam>(HuntPanels::kTeam);
    if (!team) return;
    const int petId = data.first;
    if (IsSelect) {
      SetSelect(false);
      std::erase(*team, petId);
    } else {
      SetSelect(true);
      // New members go to the end, so the team stands in the order of the taps.
      team->push_back(petId);
    }
    TD::obj.Set(HuntPanels::kTeam, team);
    // One tap can fill the team or open a place in it, which changes the toggles of other cells
    // too. It is sent after the team has changed, since the listeners count its members.
    UINotifyMgr::Broadcast(Events::U2UUpdateToggleStatusInSelectMissionPet);
  }

  Ref<pet_info> pet;
  bool IsSelect = false;

 private:
  void SetSelect(bool on) {
    IsSelect = on;
    onUpdateToggle(Tog_Select, on);
  }
};

}  // namespace

void RegisterSelectMissionPet(UIHandler& handlers) {
  using Panel = UIBinderSelectMissionPet;
  handlers.Panel<Panel>(UIPanelType::SelectMissionPet)
      .On(Panel::Close1_SelectMissionPet, Panel::DoMakeSureToSelctPet)
      .On(Panel::Close2_SelectMissionPet, Panel::DoMakeSureToSelctPet)
      .On(Panel::Order_SelectMissionPet, &Panel::Order);
  using Cell = UIBinderItem_InSelectMissionPet;
  handlers.Panel<Cell>(UIPanelType::Item_InSelectMissionPet)
      .On(Cell::Select_PetDetail, &Cell::ToSelect)
      .Listen(Events::U2UUpdateToggleStatusInSelectMissionPet, &Cell::UpdateToggleStatus);
}

}  // namespace tavu
