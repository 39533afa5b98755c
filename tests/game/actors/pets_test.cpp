/*
 * Checks that pets, elves and their effects on the field follow what the player's data says. The
 * fixture puts an entered player on the field in single-player mode. The tests then change the
 * server rows, bind a reply or switch the mode, step a few frames and look at the lists in the
 * shared ActorManager. The player's own pet is found among the pets, a rival's among the monsters.
 */
#include "server/features/pet/pets.h"
#include "game/actors/actor.h"
#include "game/ai/ai_base.h"
#include "game/buffs/buff_container.h"
#include "game/character/character_manager.h"
#include "game/character/monster.h"
#include "game/modes/game_mode_base.h"
#include "game/modes/game_root.h"
#include "game/player/equipment/equipment_attacher.h"
#include "game/player/pets/pet.h"
#include "game/skills/cool_down.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"
#include "protocol/requests.h"
#include "tests/game/actors/field_fixture.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

constexpr int kFox = 301, kBear = 302, kGoblin = 104, kPounce = 6001, kFightSlot = 3;

/// Stands in for any mode.
class ModeOfType final : public GameModeBase {
 public:
  // The type is a plain field, so one mode object can play several modes in turn.
  GameModeType ModeType() const override { return type; }
  GameModeType type = GameModeType::None;
};

class FieldPetsTest : public FieldTest {
 protected:
  // The mode is set before the pets are updated because it decides whether they may join. The
  // player must also be on the field first, as the pets are brought in for him.
  FieldPetsTest() {
    GameRoot::Instance().SetCurrentGameMode(GameRoot::GetGameMode(GameModeType::Singleplay));
    me_->SetActorAlignment(Alignment::Player);
    actors_.SetPlayer(me_);
    ActorManager::InitCharacter(*me_);
    me_->Active();
    actors_.UpdatePets(me_);
  }

  // Two frames let a pet that is arriving or leaving settle before the list is counted.
  Ref<Pet> OnlyPet() {
    StepFrames(2);
    EXPECT_EQ(actors_.Pets().size(), 1u);
    return actors_.Pets().at(0).As<Pet>();
  }

  EnteredPlayer game_;
  // Built from game_, so it has to be declared after it.
  Ref<Player> me_ = game_.Me();
  ActorManager& actors_ = ActorManager::Instance();
};

TEST_F(FieldPetsTest, ThePetFollowsItsArmedMasterAndFights) {
  EXPECT_FALSE(me_->equipmentAttacher().GetAttachedObject(EquipmentSlotType::Weapon).empty());
  const Ref<Pet> pet = OnlyPet();
  pet->Active();
  EXPECT_EQ(pet->SkillMgr().activeEquipBag().GetSkillBySlot(0)->Id(), kPounce);
  me_->SetPosition({12, 0, 12});
  EXPECT_TRUE(StepUntil([&] { return Distance(pet->Position(), me_->Position()) < 6; }));

  const Ref<Character> goblin = actors_.CreateMonster(kGoblin, false, Alignment::Monster)->Chara();
  actors_.AddMonster(goblin);
  // Three metres from the master, so a pet that has followed him is close enough to find it.
  goblin->SetPosition({12, 0, 9});
  bool struck = false;
  pet->OnMadeDamage.Add([&] { struck = true; });
  EXPECT_TRUE(StepUntil([&] { return struck; }));
}

// A new level must reach the pet already on the field, so the same object is expected with level
// 5. A different pet in the fight slot must take its place instead of joining it.
TEST_F(FieldPetsTest, AnUnchangedPetIsKeptAndAnotherReplacesIt) {
  const Handle<Pet> fox = OnlyPet().Get();
  game_.Arrange([](server::Player me) { me.Rows<pet_info>().First()->level = 5; });
  EXPECT_EQ(OnlyPet().Get(), fox.Get());
  EXPECT_EQ(fox->PetId, kFox);
  EXPECT_EQ(fox->Stats().CharacterLevel(), 5);

  // The server has to own the bear and the player has to be at the required level before the slot
  // request is sent, or the reply would not be 0.
  game_->Edit([&](server::Request& request) { server::AddPet(request, request.Character(game_.id), kBear); });
  game_.Arrange([](server::Player me) { me.SetLevel(4); });  // Pets open at level 4.
  Protocol_character::PetToSlot(kBear, kFightSlot);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(OnlyPet()->PetId, kBear);
}

TEST_F(FieldPetsTest, AwakeningShowsOnTheBodyAndItsEffectsLeaveWithThePet) {
  const Ref<Pet> fox = OnlyPet();
  SceneObject& body = fox->OwnerActor->Object();
  // Lists direct children only, each name followed by a space. The exact comparison below
  // therefore also fails if the effect for one star is still there beside that for two.
  const auto effects = [&] {
    std::string names;
    for (const auto& child : body.Children()) {
      if (child->Name().starts_with("Fx_")) names += child->Name() + " ";
    }
    return names;
  };
  for (const int stars : {1, 2}) {
    game_.Arrange([&](server::Player me) { me.Rows<pet_info>().First()->big_awaken = stars; });
    EXPECT_EQ(effects(), "Fx_Skill_Pet_juexing_" + std::to_string(stars) + " ");
  }
  EXPECT_TRUE(body.FindInTree("Fx_PetAura"));
  game_.Arrange([](server::Player me) { me.SetLevel(4); });  // Pets open at level 4.
  // Slot 0 takes the pet out of the fight.
  Protocol_character::PetToSlot(kFox, 0);
  EXPECT_EQ(AwaitReplies(), 0);
  StepFrames(2);
  EXPECT_TRUE(actors_.Pets().empty());
  // The body is still at hand after the pet has left, so its effects must really have been removed
  // from it.
  EXPECT_EQ(effects(), "");
  EXPECT_FALSE(body.FindInTree("Fx_PetAura"));
}

TEST_F(FieldPetsTest, TheElfAndItsBuffComeAndGoWithTheWing) {
  constexpr int kBoon = 101, kElfModel = 501;
  // The wing's type, 90, is what the replies below refer to; this row ties it to the elf's model
  // and the buff.
  AddTableRows("wing_config", fmt::format(R"([{{"id": 9000, "type": 90, "editor_model_id": {}, "buff_id": {},
                                               "buff_level": 1, "battle_power": 70}}])",
                                          kElfModel, kBoon));
  // Slot 8 means worn and 0 taken off. Sending 8 twice shows that a repeated reply adds no second
  // elf and no second stack of the buff.
  for (const auto& [slot, elves] : {std::pair(8, 1), {8, 1}, {0, 0}}) {
    BindReply({{"wing_info", fmt::format(R"([{{"character_id": {}, "wing_type": 90, "slot": {}}}])", game_.id, slot)}});
    StepFrames(2);
    EXPECT_EQ(AwaitReplies(), 0);
    EXPECT_EQ(std::ssize(actors_.ElfPets()), elves);
    EXPECT_EQ(me_->Buffs().GetBuffStack(kBoon), elves);
    EXPECT_EQ(DataStorage::Instance().my_character_info->battle_power, me_->Power());
  }
}

TEST_F(FieldPetsTest, PetsJoinEveryModeButTheEliteFightAndWaitBeforeCasting) {
  const auto mode = SceneObject::Create()->AddComponent<ModeOfType>();
  GameRoot::Instance().SetCurrentGameMode(mode);
  using enum GameModeType;
  // Pets are removed before each update, so every count comes from the mode just set. The list
  // ends on a mode that admits them, which leaves a pet for the cooldown check.
  for (const GameModeType type : {EliteFight, TimeRushDungeon, LadderArena, GuildWar}) {
    mode->type = type;
    actors_.RemovePets();
    actors_.UpdatePets(me_);
    StepFrames();
    ASSERT_EQ(actors_.Pets().size(), type == EliteFight ? 0u : 1u);
  }
  EXPECT_THAT(OnlyPet()->CoolDowns().GetCommonCD()->TimeLeft(), testing::AllOf(testing::Gt(4.5f), testing::Le(15)));
}

TEST_F(FieldPetsTest, ARivalsPetIsReplacedRatherThanDoubledAndLeavesWithTheStage) {
  BindReply({{"dict_character_info", R"([{"id": 777, "career": 2, "profession": 201, "level": 5}])"},
             {"dict_pet_info", R"([{"character_id": 777, "pet_id": 302, "slot": 3, "level": 2}])"}});
  const Ref<Player> rival = CharacterManager::CreatePlayer(777);
  ASSERT_TRUE(rival);
  rival->SetActorAlignment(Alignment::Monster);
  ActorManager::InitCharacter(*rival);
  // Each setting is used twice: the repeat must leave one monster, and the change must swap its
  // kind. The rival's pet never enters the pet list, so OnlyPet still finds the player's fox.
  for (const bool useFightPet : {false, false, true, true}) {
    actors_.UseFightPet = useFightPet;
    actors_.UpdatePets(rival);
    EXPECT_EQ(OnlyPet()->PetId, kFox);
    ASSERT_EQ(actors_.Monsters().size(), 1u);
    const Ref<Character> pet = actors_.Monsters().front();
    EXPECT_EQ(pet->CharaType(), useFightPet ? CharacterType::FightPet : CharacterType::Pet);
    EXPECT_EQ(pet->Master(), rival);
    EXPECT_FALSE(pet->IsDead());
  }
  actors_.Release();
  // A whole second gives anything still on its way time to turn up in the list.
  StepSeconds(1);
  EXPECT_THAT(actors_.AllCharacters(), testing::IsEmpty());
}

}  // namespace
}  // namespace tavu
