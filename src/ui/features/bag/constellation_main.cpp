#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/rules/bag/constellations.h"
#include "ui/events.h"
#include "ui/features/bag/bag_panels.h"
#include "ui/features/bag/constellations.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

namespace Stars = UIFeatureConstellation;

constexpr int kConstellations = 12;
// Per constellation k: its complete mark at 3k, its stars at 3k + 1 and its button at 3k + 2.
constexpr int kSlotsPerConstellation = 3;
enum Slot { Btn_Back = 1, Txt_CurrentActiveConstellationCount = 2, Txt_NextUnLockCon = 39, Efx_1 = 40, Txt_Title = 52 };
enum Event {
  Close_ConstellationMain = 1,
  Back_ConstellationMain = 2,
  Detail1_ConstellationMain = 3,
  Detail2_ConstellationMain = 4,
  Detail3_ConstellationMain = 5,
  Detail4_ConstellationMain = 6,
  Detail5_ConstellationMain = 7,
  Detail6_ConstellationMain = 8,
  Detail7_ConstellationMain = 9,
  Detail8_ConstellationMain = 10,
  Detail9_ConstellationMain = 11,
  Detail10_ConstellationMain = 12,
  Detail11_ConstellationMain = 13,
  Detail12_ConstellationMain = 14,
};
// Constellation k's button, in constellation order.
constexpr Event kDetails[kConstellations] = {
    Detail1_ConstellationMain, Detail2_ConstellationMain,  Detail3_ConstellationMain,  Detail4_ConstellationMain,
    Detail5_ConstellationMain, Detail6_ConstellationMain,  Detail7_ConstellationMain,  Detail8_ConstellationMain,
    Detail9_ConstellationMain, Detail10_ConstellationMain, Detail11_ConstellationMain, Detail12_ConstellationMain};

/// Every constellation at a glance: which are complete, the stars of the one in progress and what opens the next.
class UIBinderConstellationMain final : public UIBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, ConstellationMessages::kConstellations);
    onUpdateName(Btn_Back, Messages::kBack);
    list = Stars::GetAllConstellationConfig();
    UpdateConstellation();
  }

  void UpdateConstellation() {
    for (int k = 1; k <= kConstellations; ++k) onUpdateState_ShowOrHide(Efx_1 + k - 1, false);
    const int lit = Stars::GetProgress().constellation;
    const int star = Stars::GetProgress().star;
    onUpdateTxt(Txt_CurrentActiveConstellationCount,
                Replace(Replace(DataParserHelper::getMessage(ConstellationMessages::kConstellationsShine), "%num1%",
                                ToText(lit)),
                        "%num2%", ToText(std::ssize(list))));
    onUpdateState_ShowOrHide(Txt_NextUnLockCon, false);
    if (lit >= 0 && lit <= kConstellations - 1) onUpdateState_ShowOrHide(Efx_1 + lit, true);
    if (lit <= kConstellations - 2) {
      if (const Ref<constellation_config> after = Stars::GetConstellationConfigByConstellationId(lit + 2)) {
        onUpdateTxt(Txt_NextUnLockCon, NextUnlockText(*after, lit + 1));
        onUpdateState_ShowOrHide(Txt_NextUnLockCon, true);
      }
    }
    for (int k = 1; k <= kConstellations; ++k) {
      const Ref<constellation_config> row = Stars::GetConstellationConfigByConstellationId(k);
      if (!row) continue;
      const int first = kSlotsPerConstellation * k;
      onUpdateState_ShowOrHide(first, lit >= k);
      onUpdateState_ShowOrHide(first + 1, lit >= k - 1);
      if (lit >= k - 1) {
        onUpdateTxt(first + 1, ToText(lit >= k ? row->total_star : star) + "/" + ToText(row->total_star));
      }
      onUpdateState_ShowOrHide(first + 2, k <= lit + 2);
    }
  }

  /// What the next constellation still waits for: its conditions while they fail; once they hold, only the stars
  /// of the one in progress are left, and "Reach level 28" at level 60 would name nothing missing.
  static std::string NextUnlockText(const constellation_config& after, int inProgress) {
    const Ref<constellation_config> current = Stars::GetConstellationConfigByConstellationId(inProgress);
    if (current && DataGetHelper::CheckConditionString(after.condition)) {
      return Replace(DataParserHelper::getMessage(ConstellationMessages::kLightToOpen), "%name%", current->name);
    }
    std::string conditions;
    for (const std::string& line :
         DataParserHelper::getAllConditionsDesctription(after.condition, DataParserHelper::ConditionText::Base)) {
      conditions += line + "\n";
    }
    return conditions;
  }

  void ToDetail(int id) {
    TD::val.Set(kConstellationIdKey, id);
    OnBtnClose();
  }

  /// Closing always goes back to the detail panel, on the constellation left for it.
  void OnBtnClose() override {
    Close();
    UIHub::LoadUI(UIPanelType::Constellation);
  }

  std::vector<Ref<constellation_config>> list;
};

}  // namespace

void RegisterConstellationMain(UIHandler& handlers) {
  using Panel = UIBinderConstellationMain;
  auto panel = handlers.Panel<Panel>(UIPanelType::ConstellationMain);
  panel.OnClose(Close_ConstellationMain).OnClose(Back_ConstellationMain);
  for (int id = 1; id <= kConstellations; ++id) {
    panel.On(kDetails[id - 1], [id](Panel& binder) { binder.ToDetail(id); });
  }
  panel.OnSuccess(Events::ServerConstellationActive, &Panel::UpdateConstellation);
}

}  // namespace tavu
