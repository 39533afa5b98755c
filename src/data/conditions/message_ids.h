#pragma once

namespace tavu {

enum class MessageId : int;

/// The message rows that more than one file shows; an id that only one file uses is named there.
namespace Messages {

// Words of every panel.
constexpr MessageId kConfirm{4015};
constexpr MessageId kCancel{4016};
constexpr MessageId kBack{4314};
constexpr MessageId kLevel{4227};
constexpr MessageId kPower{4352};
constexpr MessageId kTimes{4357};
constexpr MessageId kCost{4473};
constexpr MessageId kTierSuffix{10207};
constexpr MessageId kNotInThisVersion{99101};

// Connection and account.
constexpr MessageId kLogIn{4990};
constexpr MessageId kConfirmSignOut{4599};
constexpr MessageId kConnectionFailed{4963};
constexpr MessageId kUpdate{10086};

// Battles and their rewards.
constexpr MessageId kFightBoss{4339};
constexpr MessageId kDefeated{4359};
constexpr MessageId kMoreItems{10100};
constexpr MessageId kTooManyMoves{10160};
constexpr MessageId kBusyFighting{10205};
constexpr MessageId kPreparing{10206};

// Sweeps.
constexpr MessageId kSweep{4156};
constexpr MessageId kTicketsHeld{4157};

}  // namespace Messages
}  // namespace tavu
