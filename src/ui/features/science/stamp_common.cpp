/*
 * Draws a stamp into the picture slots a panel names, and turns slot numbers, grades and attribute
 * lists into ids and text for the stamp panels. The two Show overloads form one path: the one by
 * id builds a temporary item, hands it to the one by item for the pictures, then adds the name and
 * recycles the item. Nothing is cached here, so StampInSlot has to be asked again after the
 * player's record changes.
 */
#include "ui/features/science/stamp_common.h"

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/common/colors.h"
#include "game/rules/equipment/slots.h"
#include "ui/framework/ui_updater.h"

namespace tavu {
namespace {

constexpr int kGradeNames = 10783;
constexpr int kPartNames = 10770;

}  // namespace

void StampLook::Show(const UIUpdater& panel, const Item& stamp) const {
  const ItemQualityType quality = stamp.Quality.QualityType();
  if (icon != 0) panel.onUpdateImg(icon, stamp.IconName);
  if (frame != 0) panel.onUpdateImg(frame, UIFeatureCommon::GetStampQualityImg(quality));
  if (grade != 0) {
    const bool badge = quality >= ItemQualityType::Purple;
    // Set both ways, so a badge left by a better stamp goes away when the same slot then shows one
    // below Purple.
    panel.onUpdateState_ShowOrHide(grade, badge);
    if (badge) panel.onUpdateImg(grade, UIFeatureCommon::GetStampQualityImg1(quality));
  }
  if (overlay != 0) {
    panel.onUpdateState_ShowOrHide(overlay, !stamp.IconOverlayName.empty());
    if (!stamp.IconOverlayName.empty()) panel.onUpdateImg(overlay, stamp.IconOverlayName);
  }
}

// The id here is the stamp's kind, as in stamp_info::stamp_id, not the instance id that
// StampInSlot returns.
void StampLook::Show(const UIUpdater& panel, int stampId, std::string_view before, std::string_view after) const {
  const Ref<Item> item = ItemManager::CreateItem(stampId);
  if (!item) {
    // A stamp the tables lack shows as a fresh picture does, not as the stamp shown before.
    if (icon != 0) panel.onUpdateImg(icon, {});
    if (frame != 0) panel.onUpdateImg(frame, UIFeatureCommon::GetStampQualityImg(ItemQualityType::None));
    if (grade != 0) panel.onUpdateState_ShowOrHide(grade, false);
    if (overlay != 0) panel.onUpdateState_ShowOrHide(overlay, false);
    if (name != 0) panel.onUpdateTxt(name, std::string());
    return;
  }
  Show(panel, *item);
  if (name != 0) {
    panel.onUpdateColor(name, UIFeatureCommon::GetQualityColor(item->Quality.QualityType()));
    panel.onUpdateTxt(name, std::string(before) + item->Name + std::string(after));
  }
  // Comes last, as the pictures and the name above are read from this item. The early return needs
  // no such call, having no item.
  item->Recycle();
}

int StampInSlot(int slot) {
  const Ref<profession_info>& mine = DataStorage::Instance().my_profession_info;
  if (!mine) return 0;
  switch (slot) {
    case 1:
      return mine->stamp_slot_1;
    case 2:
      return mine->stamp_slot_2;
    case 3:
      return mine->stamp_slot_3;
    case 4:
      return mine->stamp_slot_4;
    case 5:
      return mine->stamp_slot_5;
    case 6:
      return mine->stamp_slot_6;
    default:
      return 0;
  }
}

// The grade is added to the base id, so grade 2 reads message 10785; part names work alike, with
// part 1 at 10771.
std::string StampGradeName(int tierLevel) { return DataParserHelper::getMessage(MessageId{kGradeNames + tierLevel}); }

std::string StampPartName(int part) { return DataParserHelper::getMessage(MessageId{kPartNames + part}); }

// Keeps each amount as the text it has in the list, where FirstAttribute goes through parsed
// numbers.
StampLines StampAttributeLines(std::string_view attrib) {
  StampLines lines;
  for (const DataParserHelper::id_and_str& entry : DataParserHelper::GetIdAndNumStrFromString(attrib)) {
    lines.emplace_back(UIFeatureChara_Equip::GetPaperAttrName(entry.id), "+" + entry.numStr);
  }
  return lines;
}

std::string FirstAttribute(std::string_view attrib) {
  const std::vector<id_and_num>& attributes = DataParserHelper::getIdAndNumsFromString(attrib);
  if (attributes.empty()) return {};
  return UIFeatureChara_Equip::GetPaperAttrName(attributes.front().id) + " +" + ToText(attributes.front().num);
}

}  // namespace tavu
