#pragma once

#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct pet_setting;
struct pet_wish_box_info;

/// What the wish panels leave each other in `TD`.
namespace WishPanels {

/// The open wish boxes by position: the wish panel's own list, which it refills while the wish box reads it.
using Boxes = std::vector<Ref<pet_wish_box_info>>;
/// `Boxes`, in `TD::obj`.
inline constexpr std::string_view kBoxes = "Wish_Box_Info_Arr";
/// The wish box's tab, in `TD::val`.
inline constexpr std::string_view kSelectedBox = "Wish_Box_Info_Arr_SelectedIndex";
/// The pet whose card the pet detail shows, in `TD::val`.
inline constexpr std::string_view kDetailPet = "PetId_PetDetailInWishFluore";

/// The wishes' settings, or their defaults.
const pet_setting& Setting();

}  // namespace WishPanels
}  // namespace tavu
