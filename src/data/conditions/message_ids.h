/*
 * Names the numbers of message table rows so that several files can refer to the same row. A
 * constant holds only the number; the text is looked up when it is passed to getMessage, so a
 * wrong number still compiles and shows another row or an empty text. The constants are constexpr
 * at namespace scope, so each source file has its own copy and no definition is needed elsewhere.
 */
#pragma once

namespace tavu {

// Declared without its enumerators, which is enough for constants because the underlying type is
// fixed. It has to stay int, as in the definition in data_parser_helper.h, or a file that includes
// both will not compile. Being scoped, an id does not turn into a plain int by itself; the
// getMessage overload for MessageId does the cast.
enum class MessageId : int;

/// The message rows that more than one file shows; an id that only one file uses is named there.
namespace Messages {

// Words of every panel.
constexpr MessageId kConfirm{4015};
// The numbers are keys into the table, so the order of the lines here has no effect and lines may
// be moved between groups freely.
constexpr MessageId kCancel{4016};
constexpr MessageId kBack{4314};
constexpr MessageId kLevel{4227};
constexpr MessageId kPower{4352};
constexpr MessageId kTimes{4357};
constexpr MessageId kCost{4473};
constexpr MessageId kTierSuffix{10207};
constexpr MessageId kNotInThisVersion{99101};
constexpr MessageId kAvailableFromLevel{3042};
constexpr MessageId kJoinGuildFirst{3103};
// This and kLevelledUp (10363), kEquipLevelUp (4835) and kStampLevelUp (10763) are separate rows.
// Changing the text of one leaves the others as they are.
constexpr MessageId kLevelUp{3801};
constexpr MessageId kGradeUp{3802};
constexpr MessageId kNoneLeftToday{4014};
// Three similar names lead to three rows: this one, kClaim (4192) and kClaimAward (4507). Check
// the row before swapping one for another.
constexpr MessageId kClaimReward{4020};
constexpr MessageId kEquipment{4142};
constexpr MessageId kClaim{4192};
constexpr MessageId kCollect{4199};
constexpr MessageId kUpgrade{4233};
// Not the same row as kHighestLevel (4402).
constexpr MessageId kAtHighestLevel{4237};
constexpr MessageId kTake{4255};
constexpr MessageId kClaimed{4286};
constexpr MessageId kBuy{4288};
constexpr MessageId kRewardsLabel{4334};
constexpr MessageId kDescription{4335};
constexpr MessageId kYes{4366};
constexpr MessageId kNo{4367};
// kUnlocked, kLocked (4461) and kUnlock (4727) are unrelated numbers, so none can be worked out
// from another.
constexpr MessageId kUnlocked{4381};
constexpr MessageId kHighestLevel{4402};
constexpr MessageId kCannotPayYet{4407};
constexpr MessageId kLocked{4461};
constexpr MessageId kClaimAward{4507};
constexpr MessageId kMelt{4541};
constexpr MessageId kSell{4547};
constexpr MessageId kUse{4548};
constexpr MessageId kRefresh{4565};
constexpr MessageId kNoBonusStats{4579};
constexpr MessageId kCollectAll{4688};
constexpr MessageId kUnlock{4727};
constexpr MessageId kOk{4748};
constexpr MessageId kNone{4776};
constexpr MessageId kNext{4879};
constexpr MessageId kGetDiamonds{10012};
// A row apart from kLevel (4227) and kLevelCaption (4159), so a change to this text does not reach
// the places that use those.
constexpr MessageId kLevelWord{10030};
constexpr MessageId kGiveUp{10109};
constexpr MessageId kAwards{10255};
constexpr MessageId kFilter{10286};
constexpr MessageId kLevelledUp{10363};
// kRewardsLabel (4334), kAwards (10255) and kRewardItems (13032) are rows of their own.
constexpr MessageId kRewards{10374};
constexpr MessageId kMiddleDot{10386};
constexpr MessageId kLevelUpCost{10438};
constexpr MessageId kPlus{10533};
constexpr MessageId kStar{10534};

// Connection and account.
constexpr MessageId kLogIn{4990};
constexpr MessageId kConfirmSignOut{4599};
constexpr MessageId kConnectionFailed{4963};
constexpr MessageId kUpdate{10086};
constexpr MessageId kRequestFailed{5006};

// Battles and their rewards.
constexpr MessageId kFightBoss{4339};
constexpr MessageId kDefeated{4359};
constexpr MessageId kMoreItems{10100};
constexpr MessageId kTooManyMoves{10160};
constexpr MessageId kBusyFighting{10205};
constexpr MessageId kPreparing{10206};
constexpr MessageId kNoMorePurchasesToday{4249};
constexpr MessageId kLevelCapReached{4649};
constexpr MessageId kToBattle{4900};
constexpr MessageId kClosingIn{9400};
// The position of this row matters, not only its text: the first name behind it is row 10062 + 1 =
// 10063. A scoped enum has no built-in addition, so reaching it takes a cast to int. If this row
// moves, the rows behind it have to move along.
constexpr MessageId kWorld{10062};  // The chat tabs' names follow it.
constexpr MessageId kMonstersHoldRoom{10108};
constexpr MessageId kPeace{10246};
constexpr MessageId kPrey{10248};
constexpr MessageId kShare{10836};
constexpr MessageId kRewardItems{13032};

// Sweeps.
constexpr MessageId kSweep{4156};
constexpr MessageId kTicketsHeld{4157};
constexpr MessageId kSweepFloor{4316};

// Dates, times and what is left of them.
constexpr MessageId kDays{4185};
// A different row from kHours (4426). This one stands next to kDays (4185), while kHours stands in
// a run with the minutes and seconds.
constexpr MessageId kHoursUnit{4186};
constexpr MessageId kHours{4426};
constexpr MessageId kMinutes{4427};
constexpr MessageId kSeconds{4428};
// Year, month and day are separate rows, so a date is put together from three lookups.
constexpr MessageId kAfterYear{4758};
constexpr MessageId kAfterMonth{4759};
constexpr MessageId kAfterDay{4760};
constexpr MessageId kTimeLeft{10173};

// Names and the characters of an account.
constexpr MessageId kNameOnlyDigits{4371};
constexpr MessageId kNameMissing{4372};
constexpr MessageId kNameNotAllowed{4373};
constexpr MessageId kEnterTheWorld{4588};
constexpr MessageId kChooseCharacterFirst{4589};
constexpr MessageId kChooseName{4592};
constexpr MessageId kSignOut{4609};
constexpr MessageId kCharacterPower{4646};
constexpr MessageId kStageNumber{4651};

// A character's panels.
constexpr MessageId kNoGuildName{4008};
constexpr MessageId kRunes{4211};
constexpr MessageId kAttributes{4641};
constexpr MessageId kBattleStats{4642};
constexpr MessageId kGuildCaption{4644};
constexpr MessageId kGuildName{4652};
constexpr MessageId kAdvance{4743};
constexpr MessageId kRebirth{4744};
// Singular and plural are rows of their own; kRunes is 4211.
constexpr MessageId kRune{10000};
constexpr MessageId kPlayerBlocked{10099};
constexpr MessageId kSuits{10343};
constexpr MessageId kGrade{10359};
constexpr MessageId kPotions{10573};
constexpr MessageId kEmblem{10609};
constexpr MessageId kStamps{10731};

// Equipment, suits and melting.
constexpr MessageId kGoGetMaterials{4026};
constexpr MessageId kStarUp{4080};
constexpr MessageId kDoneInBag{4376};
constexpr MessageId kNotEnoughMaterials{4377};
constexpr MessageId kCombine{4542};
constexpr MessageId kExchange{4555};
constexpr MessageId kWear{4725};
constexpr MessageId kEquipLevelUp{4835};
constexpr MessageId kSectionUp{4836};
constexpr MessageId kReplace{4837};
constexpr MessageId kSuitBonus{10291};
constexpr MessageId kSuitLevel{10353};
constexpr MessageId kBonuses{10355};
constexpr MessageId kSuitGrade{13215};

// Shops, prices and purchases.
constexpr MessageId kNotEnoughContribution{4384};
constexpr MessageId kNotEnoughHearts{4400};
constexpr MessageId kBagFull{4401};
constexpr MessageId kBought{4410};
constexpr MessageId kPurchaseFailed{4431};
constexpr MessageId kYouHold{4418};
constexpr MessageId kFree{4490};
constexpr MessageId kTotal{4549};
constexpr MessageId kEach{4550};
constexpr MessageId kPrice{4551};
constexpr MessageId kHowMany{4553};
constexpr MessageId kHoldToCount{4554};
constexpr MessageId kBuyGoods{4620};
constexpr MessageId kLeftToday{9014};
constexpr MessageId kPetsShop{9221};
// Only the fixed part of the sentence is in the row, so the name has to be put in front of it.
constexpr MessageId kNotEnoughOf{10252};  // Follows an item's name.
constexpr MessageId kHeld{10296};
// Here the variable part goes behind the text, the other way round from kNotEnoughOf.
constexpr MessageId kNeedsVip{10492};  // Followed by the VIP level needed.

// Pets and their hunts.
constexpr MessageId kNotEnoughDiamonds{4017};
constexpr MessageId kChange{4078};
constexpr MessageId kSeekAttributes{4091};
constexpr MessageId kSeekSkills{4092};
constexpr MessageId kHuntAwards{4111};
constexpr MessageId kCarried{4229};
constexpr MessageId kFighting{4230};
constexpr MessageId kNotInSlot{4231};
constexpr MessageId kYouHave{4269};
constexpr MessageId kActivate{4515};
constexpr MessageId kOpensAtBigStar{4996};
constexpr MessageId kWishBox{9235};
constexpr MessageId kPetRebirth{9268};
constexpr MessageId kNothingYet{9298};
constexpr MessageId kOpensAtLevel{9525};
constexpr MessageId kNoIdlePet{10031};
constexpr MessageId kCurrent{10464};
// Not the row of kSeekSkills (4092), although the names differ by one letter.
constexpr MessageId kSeekSkill{13134};
constexpr MessageId kTreasureHunt{13137};

// The campaign, the tower and the world boss.
constexpr MessageId kNothingToCollect{3134};
constexpr MessageId kLevelCaption{4159};
constexpr MessageId kChallenge{4162};
constexpr MessageId kChallengeFloor{4276};
constexpr MessageId kFightUnderWay{4277};
constexpr MessageId kOpensAfterStage{4326};
constexpr MessageId kFloorAwards{4329};
constexpr MessageId kYourPets{13213};

// Missions.
constexpr MessageId kInProgress{4190};
constexpr MessageId kGo{4191};
constexpr MessageId kNotYet{4285};
// This placeholder is not one of the numbered kind, such as "%n1%", that getStrReplaceParams
// describes.
constexpr MessageId kAtPoints{215001};  // "%num%" being the points it asks for.

// The maze and its raids.
constexpr MessageId kHeldLabel{4217};
constexpr MessageId kPurchased{4274};
constexpr MessageId kChallengeMonster{4737};
constexpr MessageId kGiveUpRaid{10137};
constexpr MessageId kGone{10228};
constexpr MessageId kWaresTab{10250};
constexpr MessageId kKeysTab{10251};
constexpr MessageId kFreeResetsLeft{10406};
// kPotions (10573) and kPotion (13192) are further rows, so the text of this one can change
// without touching them.
constexpr MessageId kPotionsTab{10411};
constexpr MessageId kInTheMaze{13091};
constexpr MessageId kRiddleStone{13094};
constexpr MessageId kPotion{13192};
// As with kWorld, the rows behind it are reached by counting on: the first is 13194 + 1 = 13195.
// The run has to stay unbroken and directly behind this row.
constexpr MessageId kRound{13194};  // The rows after it read the round numbers.
constexpr MessageId kNothingThisTime{211001};

// The arena and its ladders.
constexpr MessageId kYourPlace{4271};
constexpr MessageId kClass{4279};
constexpr MessageId kFightPower{4280};
constexpr MessageId kPointsCaption{4281};
constexpr MessageId kWins{4282};
// One of several rows about power, beside kPower (4352), kFightPower (4280), kCharacterPower
// (4646), kHeroPower (10590) and kRivalPower (213002). Each has its own text, so choose by the row
// and not by the name.
constexpr MessageId kPowerCaption{4643};
constexpr MessageId kAdmiringGives{9232};
constexpr MessageId kUnranked{9311};
constexpr MessageId kAllLadders{9313};
constexpr MessageId kWorship{9314};
constexpr MessageId kRevenge{10230};
constexpr MessageId kPrestige{10525};
constexpr MessageId kChallengesLeftToday{10527};
constexpr MessageId kYourRank{10537};
constexpr MessageId kPrestigeShop{10546};
constexpr MessageId kBattleLog{10547};
constexpr MessageId kAdmire{10556};
constexpr MessageId kAdmireHint{10557};
constexpr MessageId kHeroPower{10590};
// Daily limits have a row for each case: this one, kNoneLeftToday (4014) and kNoMorePurchasesToday
// (4249).
constexpr MessageId kNoMoreChallengesToday{213001};
constexpr MessageId kRivalPower{213002};

// Guilds.
constexpr MessageId kEnterSomethingFirst{3001};
constexpr MessageId kContributionGained{3007};
// Not the row of kTimes (4357).
constexpr MessageId kTimesAmount{3009};
constexpr MessageId kNumber{3017};
constexpr MessageId kGuildActivityGained{3020};
constexpr MessageId kExperienceGained{3023};
constexpr MessageId kNoPartner{3039};
constexpr MessageId kWishRaidProgress{3063};
constexpr MessageId kWishingSlipUse{3064};
constexpr MessageId kGuildFundsGained{4885};
constexpr MessageId kDifficulty{4893};
constexpr MessageId kFunds{4933};
constexpr MessageId kRankingRewards{9286};
constexpr MessageId kFirstPrize{9321};
constexpr MessageId kTrainingGround{13067};
// kGuildCaption (4644) and kGuildName (4652) are different rows from this one.
constexpr MessageId kGuild{13078};

// Science and stamps.
constexpr MessageId kRaiseGrade{10443};
constexpr MessageId kSellStamps{10747};
constexpr MessageId kStampLevelUp{10763};
constexpr MessageId kStampLevel{10766};

}  // namespace Messages
}  // namespace tavu
