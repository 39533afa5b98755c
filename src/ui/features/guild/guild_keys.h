#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref.h"

namespace tavu {

class UIHandler;
struct guild_info;

/// In `TD::obj`: true while the pet donation requests show their ids, which a developer command switches.
inline constexpr std::string_view kShowDonationUidKey = "show_donation_uid";

/// The own guild is framed apart where the ranking lists it under the others.
struct UI_guild_info {
  Ref<guild_info> info;
  bool use_con_my = false;
};

/// The guild ids of the list shown last, in its order: the ranks that the guild cells show.
inline constexpr std::string_view kGuildOrderKey = "IDOrder_GuildNo_Main";
/// Set by the recommend panel before its request, so that the no-guild panel leaves that reply alone.
inline constexpr std::string_view kRecommendAskingKey = "IsNoGuildGetList";
/// The member that the member detail shows.
inline constexpr std::string_view kMemberDetailKey = "MemberDetail_MemberDetailTip";
/// 11 once the day's trainings are used up, which disables the kinds' buttons.
inline constexpr std::string_view kTrainingsLeftKey = "Surplus_TrainingMain";
inline constexpr int kNoTrainingLeft = 11;
/// The kind of training chosen, and the partner chosen for it (0 for none; no value while nobody is).
inline constexpr std::string_view kTrainingKindKey = "TrainID_TrainingFriendSelect";
inline constexpr std::string_view kTrainingPartnerKey = "ID_ItemTrainingFriendSelect";
/// The red dots of awards waiting and of a training run its time.
inline constexpr std::string_view kTrainingAwardTip = "45";
inline constexpr std::string_view kTrainingDoneTip = "53";

void RegisterItemGuildInfo(UIHandler& handlers);
void RegisterGuildNoMain(UIHandler& handlers);
void RegisterGuildNoCreate(UIHandler& handlers);
void RegisterGuildMain(UIHandler& handlers);
void RegisterGuildMemberMain(UIHandler& handlers);
void RegisterGuildApplyMember(UIHandler& handlers);
void RegisterGuildMemberDetail(UIHandler& handlers);
void RegisterGuildLeaderEdit(UIHandler& handlers);
void RegisterGuildRankMain(UIHandler& handlers);
void RegisterGuildPray(UIHandler& handlers);
void RegisterGuildPetDonation(UIHandler& handlers);
void RegisterGuildScience(UIHandler& handlers);
void RegisterGuildShop(UIHandler& handlers);
void RegisterGuildTrainingMain(UIHandler& handlers);
void RegisterGuildTrainingFriendSelect(UIHandler& handlers);
void RegisterGuildTraining(UIHandler& handlers);
void RegisterGuildTrainingAward(UIHandler& handlers);

/// Shows a guild's new emblem on every open cell of that guild.
void SetGuildCellIcons(int guild_id, const std::string& icon);

/// Rebuilds every open member list from the store.
void RefreshMemberLists();
/// Some open member detail is in management mode.
bool InManagerMode();
/// Puts every open member detail into management mode, which only managers get.
void SetManagerMode();

/// The portrait of an empty training place.
inline constexpr int kPlaceholderIcon = 1001101;

/// The notice that the leader's edit panel opens with.
inline constexpr std::string_view kLeaderNoticeKey = "notice_GuildLeader_EditNotice";

}  // namespace tavu
