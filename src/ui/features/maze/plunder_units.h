#pragma once

// What the raid's panels share: the target of the raid, the raid under way, tips, and the look of a unit in a cell.

#include <functional>
#include <string>
#include <vector>

#include "data/conditions/message_ids.h"
#include "engine/core/ref.h"
#include "game/events.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/rules/maze/plunder_squads.h"
#include "ui/framework/ui_binder.h"
#include "ui/framework/ui_handler.h"

namespace tavu {

class UIUpdater;
struct pet_info;
struct rob_target_info;

namespace PlunderKeys {
inline constexpr const char* kTarget = "TargetInfo_InPlunderChara";
inline constexpr const char* kMode = "PlunderCharaMode_InStarPlunder";
inline constexpr const char* kRevenged = "RevengedChara_InStarPlunder";
inline constexpr const char* kRevenge = "RevengeChara_InStarPlunder";
inline constexpr const char* kRunning = "CurrentPlunderInfo_InStarPlunder";
inline constexpr const char* kSquad = "PlunderWarrors_InStarPlunder";
inline constexpr const char* kLookPet = "LookPetDetail_InDefensiveSetting";
inline constexpr const char* kStarted = "StartPlunder";
inline constexpr const char* kSettlement = "PlunderSettleMent";
}  // namespace PlunderKeys

namespace PlunderPanels {

inline constexpr int kSearchMode = 1, kRevengeMode = 2;

std::string Message(MessageId id);
/// The target of the raid the panels show; may be empty.
Ref<rob_target_info> Target();
/// The raid under way, from its first round's start to the settlement; may be empty.
Ref<UIFeaturePlunder::CurrentPlunderInfo> Running();
/// The squad being picked.
std::vector<int> Squad();
void SetSquad(const std::vector<int>& units);
/// The hero's steering in the maze, where the mode runs.
void SetMazeControl(bool on);
/// A refusal: its tip and the refusal sound.
void Refuse(MessageId tip);
/// The question with Cancel and Confirm; only Confirm acts.
void Ask(MessageId question, std::function<void()> onConfirm);
/// The whole seconds until the target can no longer be raided; 0 or less once it can't.
int SecondsLeft(const rob_target_info& target);
int MyId();

/// Where a unit cell shows each part; 0 where it has none.
struct UnitSlots {
  int frame = 0, icon = 0, levelTitle = 0, level = 0, star = 0, name = 0, vip = 0, awaken = 0;
};
/// The slots of a unit cell whose slot enum names every part.
template <class Slot>
constexpr UnitSlots UnitSlotsOf() {
  return {.frame = Slot::Img_FrameQuality,
          .icon = Slot::Img_Icon,
          .levelTitle = Slot::Txt_LevelTitle,
          .level = Slot::Txt_Level,
          .star = Slot::Img_Star,
          .name = Slot::Txt_NickName,
          .vip = Slot::Img_VIP,
          .awaken = Slot::Img_Awaken};
}
/// One of the player's own units: the character (0) or a pet.
void ShowMyUnit(const UIUpdater& cell, const UnitSlots& slots, int unit);

/// A cell of one of the player's own units, whose `Slot` enum names its parts.
template <class Cell>
class MyUnitCell : public ItemBinder<int> {
 public:
  void UpdatePetInfo() {
    if (id > kCharacter) Show();
  }
  void UpdateCharaInfo() {
    if (id == kCharacter) Show();
  }

  int id = 0;

 protected:
  void Show() { ShowMyUnit(*this, UnitSlotsOf<typename Cell::Slot>(), id); }
};
/// The cells redraw their units as the pets' and the character's records change.
template <class Cell>
void FollowMyUnits(PanelRegistration<Cell>& cells) {
  cells.Listen(Events::StorageMyPetInfoArr, &Cell::UpdatePetInfo)
      .Listen(Events::StorageMyCharacterInfo, &Cell::UpdateCharaInfo);
}
/// A unit of another character's squad, as its squad text gives it.
void ShowOtherUnit(const UIUpdater& cell, const UnitSlots& slots, int characterId,
                   const UIFeaturePlunder::id_and_level_and_star_awaken& unit);

}  // namespace PlunderPanels
}  // namespace tavu
