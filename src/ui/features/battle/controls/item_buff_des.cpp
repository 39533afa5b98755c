/*
 * Fills a cell from the buff id bound to it, by looking up the id's config row at each refresh and
 * sending its icon and texts to the slots.
 */
#include "game/rules/battle/battle_rules.h"
#include "game/rules/common/lookups.h"
#include "ui/features/battle/battle_hud.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

/// A buff's icon, name and description.
class UIBinderItemBuffDes : public ItemBinder<int> {
  enum Slot { Img_Icon = 1, Txt_Name = 2, Txt_Description = 3 };

 public:
  void Refresh() override {
    const Ref<buff_config> row = UIFeatureBattle::GetBuffConfigByBuffId(data);
    // An id with no row leaves the cell showing whatever it showed before.
    if (!row) return;
    onUpdateImg(Img_Icon, row->icon);
    onUpdateTxt(Txt_Name, UIFeatureCommon::GetReallBufName(row->name));
    onUpdateTxt(Txt_Description, row->descripition);
  }
};

}  // namespace

void RegisterItemBuffDes(UIHandler& handlers) { handlers.Panel<UIBinderItemBuffDes>(UIPanelType::ItemBuffDes); }

}  // namespace tavu
