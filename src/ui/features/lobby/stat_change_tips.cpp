/*
 * Turns a before-and-after comparison of power and stats into coloured rows and shows them as a
 * floating tip. Both entry points build their rows with ChangedRows and save the attributes as
 * already shown. A new level shows its tip directly with a longer delay set, while the titled pet
 * tip waits on a named timer, so only one can be pending.
 */
#include "ui/features/lobby/stat_change_tips.h"

#include "data/conditions/message_ids.h"
#include "game/character/stats/stat_snapshots.h"
#include "game/character/stats/stat_type_database.h"
#include "game/rules/common/colors.h"
#include "shell/time_watcher.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu::UIFeatureChara {
namespace {

constexpr MessageId kPetTitleSuffix{4354};
constexpr float kLevelUpDelay = 1.5f;
constexpr int kPetTipDelayMs = 1200;
constexpr std::string_view kPetTipTimer = "DelayShow_PetLevelUp";

// A zero difference adds no row. Only a gain gets a prefix, and `colored` paints both the name and
// the figure.
void AddRow(TipPairs& rows, const std::string& name, float difference, std::string (*colored)(std::string_view)) {
  if (difference != 0) rows.emplace_back(colored(name), colored((difference > 0 ? "+" : "") + ToText(difference)));
}

TipPairs ChangedRows(const StatsComparison& change) {
  using namespace UIFeatureColor;
  TipPairs rows;
  AddRow(rows, DataParserHelper::getMessage(Messages::kPower),
         static_cast<float>(change.PowerAfter - change.PowerBefore), SetPowerChangeColor);
  for (const auto& [type, before] : change.BeforeStats) {
    // Skips a range of the enum, so the order of its values decides which stats are left out.
    if (type >= ActorStatType::Strength && type <= ActorStatType::Intellegence) continue;
    // A stat missing from AfterStats falls back to its old value, which gives 0 and no row.
    const float difference = Round(ValueOr(change.AfterStats, type, before) - before);
    AddRow(rows, ActorStatTypeDatabase::Instance().GetStatDisplayName(type), difference,
           difference > 0 ? SetAttrAddColor : SetAttrReduceColor);
  }
  return rows;
}

}  // namespace

void CompareOldProps_LvUp(const LevelUpEventArgs& args) {
  if (args.LevelAfter == args.LevelBefore || args.PowerAfter == args.PowerBefore) return;
  UIHudText_ValsChangeTip::delay = kLevelUpDelay;
  UIHudText_ValsChangeTip::Instance().Show(ChangedRows(args), "Font_City_RWSJ", 1);
  // Told here: no later tip tells it again.
  UIFeatureCommon::SaveShownCharacterAttribute();
}

void CompareOldPet_LvUp(const CharacterStatsChangeArg& args) {
  const TipPairs rows = ChangedRows(args);
  // Comes before the returns below, so a list that is dropped there counts as shown too.
  UIFeatureCommon::SaveShownCharacterAttribute();
  const Ref<pet_info> pet = DataStorage::Instance().my_pet_info_arr.Find(&pet_info::pet_id, args.ChangeId);
  if (!pet || pet->friend_id != 0) return UIHudText_ValsChangeTip::Instance().Show(rows);
  // A box still waiting to show keeps its own figures; this change's list is not shown.
  if (TimeWatcher::Instance().ContainKey(kPetTipTimer)) return;
  // Holds copies of the rows and title, because it runs after this call has returned.
  const auto show = [rows, title = pet->name + DataParserHelper::getMessage(kPetTitleSuffix)] {
    UIHudText_ValsChangeTip::Instance().Show(rows, title, 0);
  };
  TimeWatcher::Instance().AddWatcher(std::string(kPetTipTimer), kPetTipDelayMs, false, show, true);
}

}  // namespace tavu::UIFeatureChara
