#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct character_info;
struct friends_help_info;
struct friends_info;
struct pet_info;

namespace UIFeatureFriend {

// Relationships of `friends_info`: from its owner to its target.
inline constexpr int kApplying = 1;
inline constexpr int kFriends = 2;
inline constexpr int kBlocked = 9;

using FriendRows = std::vector<Ref<friends_info>>;
using Characters = std::vector<Ref<character_info>>;

/// The player has blocked that character; never the player's own id.
bool CheckHaveIsShield(int CharaId);
int GetHaveShieldedCount();
/// The block list of the chat: the player's rows of relationship 9 among everyone's.
FriendRows GetMyShieldFriends();
/// A friend, or an application pending with that character.
bool CharaIsMyFriend(int CharaId);
/// 0 unless a friend.
int GetFriendness(int CharaId);
/// The friend rows, in the store's order.
FriendRows GetMyFriendInfoLst();
/// The friends' records in the friend order; a friend without a record is left out.
Characters GetMyFriendCharaInfoLst();

// The friend order: friendliness, highest first, then the most recently online first.
std::vector<int> SortFriendLstByFriendnessAndOffLineTime(FriendRows& rows);
FriendRows& SortFriendInfoLstByFriendnessAndOffLineTime(FriendRows& rows);
/// Offline longest first: the order of the list to delete from.
Characters& SortFriendLstOffLineTime(Characters& characters);

/// The applications to the player, newest first.
FriendRows GetFriendApplyList();
FriendRows& SortFriendInfoLstApplyTime(FriendRows& rows);

/// The recommended players, and the last search's result.
Characters GetRecommendSearchLst();
Characters GetSearchLst();

/// How long ago, in either direction: "long ago" for a time that is empty or can't be read, or 99 days and more.
std::string ShowOffLineTime(std::string_view time);

/// The research of technology 13 sets it; without it, the setting's.
int GetFriendMaxNum();
int GetAddFriendCoinNumByPersonalScience();
int GetAddFriendShipNumByPersonalScience();

// Gifts: a hello (the normal gift) and a diamond gift to each friend a game day.
/// Some friend has not been greeted in the current game day.
bool GetCanHelloCount();
/// That gift to that friend went in the current game day.
bool CheckSendNormalGift(int CharaId);
bool CheckSendDiamondGift(int CharaId);
/// A gift of that kind from that sender has been taken.
bool CheckReceiveNormalGift(int CharaId);
bool CheckReceiveDiamondGift(int CharaId);
/// At or after today's 05:00.
bool CheckGiftIsTodaySend(std::string_view time);
/// The gifts received, one entry a gift: the sender's row toward the player, with only that gift's send time set.
FriendRows GetMyFriendGiftLst();
/// Gifts from before today first, then today's; each part by friendliness, then the most recently online sender.
FriendRows SortFriendGiftLstByFriendnessAndOffLineTime(FriendRows& rows);
/// Until the next game day, in hours or minutes.
std::string GetLeftReceievdTime();

// The day's limits less the day's counts; negative past a limit.
int GetLeftSendNormalGiftTime();
int GetLeftSendDiamondGiftTime();
int GetLeftReceiveNormalGiftTime();
int GetLeftReceiveDiamondGiftTime();
int GetLeftNormalHelpTime();
int GetLeftDiamondHelpTime();
int GetSendNormalGiftValidTime();
int GetLeftSendDiamondGiftValidTime();
int GetLeftReceiveNormalGiftValidTime();
int GetLeftReceiveDiamondGiftValidTime();

// Help and friendship strength.
/// The first six help records.
std::vector<Ref<friends_help_info>> GetMyHelpLst();
/// Friends of a help level.
FriendRows GetMyFriendStrengthLst();
/// That friend's bonus has been taken in the current game day.
bool CheckFriendStrengthUsed(const Ref<friends_info>& friendinfo);
std::string GetBufDesByBufId(int BufId);

// Lent pets.
/// The lenders: friends whose friendliness reaches the setting's third level, the strongest first.
FriendRows GetMyFriendStrengthLV3Lst();
FriendRows& SortFriendInfoLstByPower(FriendRows& rows);
/// A lender.
bool CheckIsMyFriend(int friendId);
/// True while no friend's help level lends pets: the lent-pet area is then locked.
bool CanUseFriendPet();
bool CheckHaveFriendPet();
/// The first pet lent by a friend who still lends: one whose friendliness reaches the lenders' threshold.
Ref<pet_info> GetUsedFriendPetInfo();
/// That character's pets as fetched, by level and rarity.
std::vector<Ref<pet_info>> GetMySelectedFriendPetInfo(int CharaId);
/// -1 when that character has no pet of that kind.
int GetMyFriendPetInstanceIdByPetId(int petId, int CharaId);
/// One of the player's own pets in a slot is of that kind.
bool CheckMyThisClassPetHaveInSlot(int friendPetid);

}  // namespace UIFeatureFriend

/// The kinds of friends' gifts.
inline constexpr int kNormalGift = 1;

inline constexpr int kDiamondGift = 2;

/// How many players one may block.
inline constexpr int kMostBlocked = 50;

}  // namespace tavu
