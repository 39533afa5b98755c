// OffLineAward, with its lines, ItemOffLineAward.
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "game/modes/battle_manager.h"
#include "game/modes/battle_results.h"
#include "game/modes/stages/stage_asset.h"
#include "game/modes/stages/stage_database.h"
#include "game/rules/campaign/stage_rules.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

using Line = std::pair<std::string, std::string>;

enum OffLineAwardSlot { Txt_VipDes = 1, Lst_Awards = 2, Btn_MakeSure = 3, Txt_Title = 4 };
enum OffLineAwardEvent { Close_OffLineAward = 1 };
enum ItemOffLineAwardSlot { Txt_Name = 1, Txt_Value = 2 };

constexpr MessageId kTitle{13041};
constexpr MessageId kIntroduction{8007};
constexpr MessageId kAwayFor{4173};
constexpr MessageId kStage{4174};
constexpr MessageId kExperience{4175};
constexpr MessageId kGold{4176};
constexpr MessageId kEquipment{4177};
constexpr MessageId kPieces{4183};
/// What the campaign brought while the player was away.
class UIBinderOffLineAward final : public ClosableBinder {
 public:
  // Every entry is appended to `lst` first and the list is filled once at the end, so the order of
  // the appends is the order handed to the list. Each entry is a `Line`, the type the item's
  // binder asks for.
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_MakeSure, Messages::kConfirm);
    onUpdateTxt(Txt_VipDes, kIntroduction);
    const OfflineBattleResult& result = BattleManager::Instance().OfflineResult;
    const auto message = [](MessageId id) { return DataParserHelper::getMessage(id); };
    lst.emplace_back(message(kAwayFor), UIFeatureBattle::GetOfflineTimeStr(result.OfflineSeconds));
    // A boss's win that brought the award has moved the hero on from the stage it was earned on.
    const auto& info = DataStorage::Instance().my_character_info;
    // The result's own stage counts if it is above 0, else the hero's current one, else 0 while
    // there is no character data.
    const int stageId = result.Stage > 0 ? result.Stage : info ? info->stage : 0;
    // An id that finds no stage only drops the stage line; the other lines still follow.
    if (const Ref<StageAsset> stage = NormalStageDatabase::Instance().GetById(stageId)) {
      lst.emplace_back(message(kStage), "<color=#88664CFF>" + stage->Name + "</color>");
    }
    lst.emplace_back(message(kExperience), ToText(result.ExpIncome));
    // Both amounts make up one gold line: 300 from sold equipment and 1200 of income show as 1500.
    // `EquipmentSoldCount` is thus added as gold, while the pieces have their own line below.
    lst.emplace_back(message(kGold), ToText(result.EquipmentSoldCount + result.GoldIncome));
    lst.emplace_back(message(kEquipment), ToText(result.EquipmentCount) + message(kPieces));
    onUpdateLst(Lst_Awards, lst);
  }

  std::vector<Line> lst;
};

/// A label and its value.
class UIBinderItemOffLineAward final : public UIBinder {
 public:
  using UIBinder::OnStart;
  void OnStart(const AnyValue& item) override {
    pair = item.Object<Line>();
    // An item that holds no `Line` leaves both texts as they are.
    if (!pair) return;
    onUpdateTxt(Txt_Name, pair->first);
    onUpdateTxt(Txt_Value, pair->second);
  }

  Ref<Line> pair;
};

}  // namespace

void RegisterOffLineAward(UIHandler& handlers) {
  handlers.Panel<UIBinderOffLineAward>(UIPanelType::OffLineAward).OnClose(Close_OffLineAward);
  handlers.Panel<UIBinderItemOffLineAward>(UIPanelType::ItemOffLineAward);
}

}  // namespace tavu
