/*
 * Plays whole sessions of a character against the server code: entering, changing records, sending
 * requests, signing out and viewing others. Server records are arranged first, requests go out
 * through the protocol calls, and AwaitReplies then delivers the answers, giving zero when they
 * were accepted. Only after that do the managers and the stored character record show the result.
 * The slot tests work closer in, on who owns a player and when it is recycled.
 */
#include <gmock/gmock.h>

#include "game/account/account_manager.h"
#include "game/actors/actor_manager.h"
#include "game/character/character_manager.h"
#include "game/character/entity_level.h"
#include "game/character/stats/character_stats.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/items/currency_manager.h"
#include "game/player/items/shop.h"
#include "game/player/pets/pet.h"
#include "game/player/pets/pet_manager.h"
#include "game/player/quests/quest_manager.h"
#include "game/player/sign_in.h"
#include "game/player/system_unlock_manager.h"
#include "protocol/requests.h"
#include "server/features/pet/pets.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/characters.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

constexpr int kFox = 301, kBear = 302;
constexpr int kSignInMission = 1001, kLevelTwoAchievement = 2001;

TEST(EnteredCharacter, IsBuiltFromItsRecordsAndReportsItsPowerAfterAChange) {
  EnteredPlayer game;
  const Ref<Player> me = game.Me();
  EXPECT_TRUE(me->equipmentSlots().GetEquipedItem(EquipmentSlotType::Weapon));
  EXPECT_EQ(me->PetMgr().GetFightPet()->PetId, kFox);
  EXPECT_TRUE(ShopManager::Instance().GetShop<MarketShop>(ShopType::Market)->LuckyQuest);
  EXPECT_TRUE(SystemUnlockManager::IsLocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GIFT_CODE));
  EXPECT_FALSE(QuestManager::Instance().GetQuestById(kLevelTwoAchievement)->Completed());

  game.Arrange([](server::Player player) { player.SetLevel(12); });
  EXPECT_FALSE(SystemUnlockManager::IsLocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GIFT_CODE));
  EXPECT_TRUE(QuestManager::Instance().GetQuestById(kLevelTwoAchievement)->Completed());

  // Measured after the level change, so the later rise can come only from the bear.
  const int power = me->Power();
  const float health = me->Stats().GetValue(ActorStatType::Health);
  // The bear is put into the server's records first, as the request to slot it names a pet that
  // the character must own.
  game->Edit([&](server::Request& request) { server::AddPet(request, request.Character(game.id), kBear); });
  Protocol_character::PetToSlot(kBear, 1);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_GT(me->Stats().GetValue(ActorStatType::Health), health);
  EXPECT_GT(me->Power(), power);
  // The power stored in the character's record must match what the client reckons after the
  // change.
  EXPECT_EQ(DataStorage::Instance().my_character_info->battle_power, me->Power());
}

TEST(EnteredCharacter, SignsInAndTurnsAMissionInOnce) {
  EnteredPlayer game;
  const Ref<Quest> mission = QuestManager::Instance().GetQuestById(kSignInMission);
  // Turning the mission in before signing in has to be refused, which a nonzero result shows.
  Protocol_activity::CompleteTask(kSignInMission, 1);
  EXPECT_NE(AwaitReplies(), 0);

  EXPECT_TRUE(SignInManager::Instance().SignInMonthList.at(0)->Active);
  Protocol_activity::SignIn(1);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_TRUE(SignInManager::Instance().SignInMonthList.at(0)->Signed);
  EXPECT_TRUE(mission->Completed());

  Protocol_activity::CompleteTask(kSignInMission, 1);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_TRUE(mission->Rewarded());
  // Both the second reward and the second sign-in of the same day are refused.
  Protocol_activity::CompleteTask(kSignInMission, 1);
  EXPECT_NE(AwaitReplies(), 0);
  Protocol_activity::SignIn(1);
  EXPECT_NE(AwaitReplies(), 0);

  // An old refresh time makes the server start a new day: the mission opens again, and the claim
  // moves from index 0 to index 1.
  game.Arrange([](server::Player me) { me.One<character_daily_info>().last_refersh_time = "2001-01-01 12:00:00"; });
  EXPECT_FALSE(mission->Completed()) << "a new day";
  EXPECT_TRUE(SignInManager::Instance().SignInMonthList.at(1)->Active);
}

TEST(EnteredCharacter, TwentySignOutsLeaveNothingBehind) {
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(30); });
  game.SignOut();
  const int mage = game.CreateCharacter("Second", 2);
  // With nothing leaking, the pools hold the same number of objects after every round.
  const auto counts = [] {
    return std::tuple(Messenger::ListenerCount(), JobManager::Instance().JobCount(),
                      ObjectPool<Player>::Instance().FreeCount(), ObjectPool<Pet>::Instance().FreeCount(),
                      ObjectPool<StatModifier>::Instance().FreeCount());
  };
  // Takes the tuple's type from the lambda, so adding a counter above needs no change here.
  decltype(counts()) settled;
  for (int round = 0; round < 20; ++round) {
    const bool isMage = round % 2 == 1;
    game.SignIn(isMage ? mage : game.id);
    EXPECT_EQ(game.Me()->Level().Level(), isMage ? 1 : 30);
    EXPECT_EQ(QuestManager::Instance().GetQuestById(kLevelTwoAchievement)->Completed(), !isMage);
    // Handles are used because they turn false once their object is gone, which is what the check
    // after signing out asks.
    const Handle<Quest> quest = QuestManager::Instance().GetQuestById(kSignInMission).Get();
    const Handle<Pet> pet = PetManager::Instance().GetFightPet().Get();
    game.SignOut();
    EXPECT_FALSE(quest || pet || PlayerManager::Instance() || DataStorage::Instance().my_character_info);
    // By round 3 each character has been in twice, so the pools have grown to their working size.
    // Round 19 also ends with the mage, so the two counts compare like with like.
    if (round == 3) settled = counts();
  }
  EXPECT_EQ(counts(), settled);
}

TEST(PlayerSlots, OnlyTheCurrentManagerTearsTheGameDownAndItUnregistersFirst) {
  const Ref<Player> me = InstallLocalPlayer();
  std::vector<std::string> steps;
  struct : Tracked {
  } listener;
  PlayerHooks& hooks = PlayerManager::Hooks();
  hooks.onServerEvents.Add(&listener, [&](PlayerManager&, bool on) { steps.push_back(on ? "on" : "off"); });
  // Records the release only if the manager still holds its player. An empty step would fail the
  // match below, so this also checks that the player is let go after the hook.
  hooks.onRelease.Add(&listener, [&](PlayerManager& manager) { steps.push_back(manager.player() ? "release" : ""); });

  PlayerSlot other;
  const Ref<Player> spare = other.CreatePlayer(2, {.UID = 9, .Name = "Spare"})->player();
  // Emptying a slot that isn't the current manager recycles its own player but fires no hook and
  // leaves the local player and its record alone.
  other.SetPlayerInfo(nullptr);
  EXPECT_TRUE(spare->Recycled());
  EXPECT_TRUE(steps.empty() && me->IsLocalPlayer() && DataStorage::Instance().my_character_info);

  // Now the slot holds the current manager, so emptying it ends the game: server events go off
  // first, then the release runs.
  other.SetPlayerInfo(PlayerManager::Instance());
  other.SetPlayerInfo(nullptr);
  EXPECT_THAT(steps, testing::ElementsAre("off", "release"));
  // A character record that arrives after the teardown must not bring a manager back.
  BindReply({{"character_info", R"({"id": 1, "career": 1})"}});
  EXPECT_FALSE(PlayerManager::Instance());
}

TEST(PlayerSlots, TheAccountHasOneForEachOfItsOwnCharacters) {
  LoadGameContent();
  AccountManager& account = AccountManager::Instance();
  account.Init();
  // The second call checks that the list of new players isn't filled twice.
  account.Init();
  EXPECT_EQ(account.NewPlayers().size(), 3u);
  account.RegisterServerEvents();
  BindReply({{"account_info", R"({"id": 5, "account": "ann", "last_online": "2030-01-02 03:04:05"})"}});
  // Character 8 belongs to account 6 and gets no slot. Character 7 does get one, but its class 44
  // is unknown, so no player is built for it.
  BindReply({{"character_info", R"([{"id": 7, "account_id": 5, "career": 44}, {"id": 8, "account_id": 6},
                                    {"id": 9, "account_id": 5, "career": 2}])"}});
  ASSERT_EQ(account.PlayerSlots().size(), 2u);
  EXPECT_FALSE(account.GetPlayer(7)) << "an unknown class";
  account.SelectPlayer(9);
  // Choosing a character that isn't the account's own leaves the earlier choice of 9 in place.
  account.SelectPlayer(8);
  EXPECT_EQ(account.CurrentPlayer, account.PlayerSlots()[1]);
  EXPECT_FALSE(account.CreatePlayer(1, {}));

  const Ref<Player> selected = account.GetPlayer(9)->player();
  account.OnPlayerInfoUpdateCallback();
  EXPECT_FALSE(selected->Recycled()) << "the selection outlives a rebuild";
  // The rebuild kept the old object alive for the selection. Choosing 9 again drops it, so it is
  // recycled now.
  account.SelectPlayer(9);
  EXPECT_TRUE(selected->Recycled());
}

TEST(EnteredCharacter, SeesAnotherPlayerWithTheGearPetsAndPowerThatItsOwnerSaw) {
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(8); });
  const int power = game.Me()->Power();
  game.SignOut();
  // The second character starts from its own records, so the first one's gear and pets can be seen
  // only through the detail request below.
  game.SignIn(game.CreateCharacter("Second", 2));
  const int myPower = game.Me()->Power();

  Protocol_character::GetCharacterDetail(game.id);
  ASSERT_EQ(AwaitReplies(), 0);
  // Built from the detail just received, so the request must have been answered before this call.
  const Ref<Player> other = CharacterManager::CreatePlayer(game.id);
  EXPECT_EQ(other->equipmentSlots().GetEquipedItem(EquipmentSlotType::Weapon)->OwnerID, game.id);
  EXPECT_EQ(other->PetMgr().GetFightPet()->OwnerUID, game.id);
  EXPECT_EQ(other->Power(), power);
  // Recycling the viewed player must not take bonuses or power away from the local one.
  other->Recycle();
  EXPECT_EQ(game.Me()->Power(), myPower);
}

TEST(EnteredCharacter, ReportsItsPowerAfterALevelEvenIfItsSlotWasBuiltWithItems) {
  EnteredPlayer game;
  game.SignOut();
  // Its records arrive while it is still one of the account's characters, and not yet the local player.
  game.SignIn(game.CreateCharacter("Second", 2));
  const Ref<Player> me = game.Me();
  ActorManager::InitCharacter(*me);
  const int power = me->Power();
  const Ref<Equipment> staff = me->equipmentSlots().GetEquipedItem(EquipmentSlotType::Weapon);
  // The score's value isn't needed; the call makes the staff work out its stats at the old level,
  // so that the second call has something outdated to replace.
  staff->Score();
  game.Arrange([](server::Player player) { player.SetLevel(12); });
  staff->Score();
  EXPECT_EQ(staff->Stats().CharacterLevel(), 12) << "scored afresh";
  EXPECT_GT(me->Power(), power);
  // The new power has to go to the server and come back before the stored record can match it.
  AwaitReplies();
  EXPECT_EQ(DataStorage::Instance().my_character_info->battle_power, me->Power());
}

}  // namespace
}  // namespace tavu
