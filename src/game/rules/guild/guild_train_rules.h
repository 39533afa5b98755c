#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct guild_member_info;

// Guild training: its kinds, the partners a member may choose, the price of finishing at once and the awards that a
// partner chooses to collect.
namespace UIFeatureGuild {

inline constexpr int kTrainingLevel = 30;

/// The kind's picture and its title; empty for any other kind.
std::string GetTrainTypeIcon(int type);
std::string GetTrainType(int type);
/// The kind's own name.
std::string GetTrainKindName(int type);

/// The members who may train with the player, of level 30 or more: friends first, then the others, each by level. The
/// rows are copies, with the level shown (`raw_level` without the rebirths); empty if nobody may.
std::vector<Ref<guild_member_info>> GetTrainingPartners(const std::vector<int>& friendIds, int myId);

/// Six diamonds for every ten minutes begun.
int QuickFinishPrice(double minutesLeft);

/// The awards chosen to collect: the first, and with the ticket on a second one.
inline bool isUseTrainingTicket = false;
inline std::array<int, 2> train_award_id{};

/// Starts a choice afresh.
void ResetTrainingAwards();
/// Chooses or unchooses the award; false when a choice is refused (a third with the ticket on) or nothing changed.
bool ChooseTrainingAward(int award, bool chosen);
/// Flips the ticket; true when that cleared two choices.
bool ToggleTrainingTicket();

}  // namespace UIFeatureGuild

/// A level as tasks and trainees count it: the rebirths times this, plus the level.
inline constexpr int kLevelsPerRebirth = 1000;

}  // namespace tavu
