#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavu {

class Item;
class UIUpdater;

/// Where a stamp panel shows a stamp's picture: its icon, its quality's frame, the grade badge of the better
/// qualities and the overlay. A slot of 0 is left out.
struct StampLook {
  int icon = 0;
  int frame = 0;
  int grade = 0;
  int overlay = 0;
  int name = 0;
  void Show(const UIUpdater& panel, const Item& stamp) const;
  /// The stamp of that id, and in `name` its name between `before` and `after`, coloured by its quality.
  void Show(const UIUpdater& panel, int stampId, std::string_view before = {}, std::string_view after = {}) const;
};

// The slot that a panel opens for, as the stamp panels pass it on.
/// A character wears six stamps, in slots 1 to 6.
inline constexpr int kStampSlots = 6;
inline constexpr std::string_view kStampDetailSlotKey = "StampSlot_InStampDetail";
inline constexpr std::string_view kSelectedDetailSlotKey = "SelectStamps_InStampDetail";
inline constexpr std::string_view kSelectStampSlotKey = "SelectStamp_Slot";
inline constexpr std::string_view kLevelUpStampKey = "StampInstanceId_StampLevelUp";
inline constexpr std::string_view kUpGradeStampKey = "StampInstanceId_StampUpGrade";

/// The instance id of the stamp worn in a slot, from the character's slot fields: 0 for none, without the record, and
/// outside 1 to 6.
int StampInSlot(int slot);
/// The name of a stamp's grade, also of the highest one, "Grade 0" aside.
std::string StampGradeName(int tierLevel);
/// The name of a slot and of the part that fits it.
std::string StampPartName(int part);
using StampLines = std::vector<std::pair<std::string, std::string>>;
/// ("Health", "+40") for each attribute of a list, in its order.
StampLines StampAttributeLines(std::string_view attrib);
/// "Health +40": the first attribute of an attribute list; empty for an empty list.
std::string FirstAttribute(std::string_view attrib);

}  // namespace tavu
