#pragma once

#include <string_view>

#include "data/conditions/message_ids.h"
#include "game/actors/audio/audio_manager.h"
#include "ui/features/common/helpers/shared_keys.h"

namespace tavu {

/// In `TD::val`: the enchantment of the worn suit piece whose suit's detail opens.
inline constexpr std::string_view kSuitPieceKey = "Enchantid_EquipSuitDetail";
/// In `TD::val`: the piece of the bag's suit tab whose suit's detail opens.
inline constexpr std::string_view kBagSuitPieceKey = "Enchantid_EquipSuitDetailFromSuitBag";
/// In `TD::val`: the recipe chosen on the forge's suit page, shared by its recipe cells.
inline constexpr std::string_view kSuitPaperKey = "SuitPaperId_Suit";
/// In `TD::val`: the suit whose bonuses the suit level page shows, 0 for the worn pieces'; shared by its suit cells.
inline constexpr std::string_view kSelectedSuitKey = "Enchantid_SuitLevelUp";
/// In `TD::val`: the suit part that the suit slots show, set by the suit's detail.
inline constexpr std::string_view kSuitPartKey = "SuitPart_CharaMain";
/// In `TD::obj`: the slot that the section-up opens on when a slot's detail leads there.
inline constexpr std::string_view kToStarUpKey = "Equip_ToEquipStarUp";
/// In `TD::val`: the socket whose jewel the choice of jewels replaces.
inline constexpr std::string_view kSocketPosKey = "ReplaceJewel_jewelPos";
/// In `TD::obj`: the slot whose socket the choice of jewels fills.
inline constexpr std::string_view kSocketKey = "ReplaceJewel_jewelSlot";

class EquipmentSlot;
class UIBinder;
template <class T>
class Ref;

namespace EquipmentScreens {

/// The slot that the slot cells chose last; it stays for the panels opened after.
inline constexpr std::string_view kSlotTypeKey = "EquipmentDetail_slotType";
/// "Set": a jewel put in a socket, on the choice of jewels and on an empty socket.
inline constexpr MessageId kSetJewel{4552};
/// "Free this time": the price of what a lesson's step gives, on the level-up and the star-up.
inline constexpr MessageId kFreeThisTime{13216};
/// The emblem of the worn pieces' suits together, first in the list of suits.
inline constexpr std::string_view kAllSuitsIcon = "UI_Icon_Equip_Suit_L";

/// The local player's slot of the type in `kSlotTypeKey`; empty without one.
Ref<EquipmentSlot> ChosenSlot();
/// A one-line tip with the refusal sound.
void Refuse(MessageId why);
bool GuidePlaying();
/// Whether a guide plays that step, or a step of that group.
bool GuideStepIs(int stepId);
bool GuideGroupIs(int groupId);
/// Moves the guide on if its step points at that button.
void GuideNext(std::string_view panelName, std::string_view buttonName);
/// The stat that the slot's levels raise, as "Name: ", and its value: what the levels and sections add, with what
/// the worn piece has of it. Nothing without a piece.
void ShowSlotStat(UIBinder& panel, EquipmentSlot& slot, int titleSlot, int valueSlot);

}  // namespace EquipmentScreens

/// The pieces that the melting shop takes at once.
inline constexpr int kMeltPicks = 6;

}  // namespace tavu
