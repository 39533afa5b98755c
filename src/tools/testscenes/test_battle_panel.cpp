/*
 * Builds the duel page and puts its two fighters on the field. The text fields made in Init are
 * read again by InitPlayers at the start of each bout, so an edit during a series takes effect in
 * the next bout. The first fighter is made through the main page, which registers it as the local
 * player; the second is another player character, given monster alignment and entered in the
 * monster list. The base class runs the series, calling StartBout for each bout and WinnerOf for
 * the deaths it hears of.
 */
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/bodies.h"
#include "game/actors/character_movement.h"
#include "game/ai/ai_base.h"
#include "game/buffs/buff_container.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/player/pets/pet.h"
#include "game/skills/skill_manager.h"
#include "shell/game_debug.h"
#include "tools/testscenes/test_chara.h"
#include "tools/testscenes/test_fight_panel.h"
#include "tools/testscenes/test_level.h"
#include "tools/testscenes/test_main_panel.h"

namespace tavu {
namespace {

constexpr int kPetWithoutAI = 99;
constexpr float kAround = 10;

/// Monster AI in place of the player's hands.
void FightOnItsOwn(Character& chara) {
  chara.SetAI(kDefaultAIName);
  if (chara.OwnerActor) chara.OwnerActor->Movement()->enableControll = false;
}

// Kept apart from FightOnItsOwn because InitPlayers lists and places the second fighter between
// the two calls, so its AI starts from its final place.
void RunAI(Character& chara) {
  if (chara.AI()) chara.AI()->Run();
}

}  // namespace

testBattlePanel& testBattlePanel::Instance() {
  static testBattlePanel page;
  return page;
}

void testBattlePanel::Init() {
  // A page that was built keeps its fields, its counts and its series.
  if (!TestButtons().empty()) return;
  TestModePanel::Init();
  if (const Handle<testLevel> level = testLevel::Instance()) level->Object().SetActive(false);
  // Row 0 holds the first fighter's fields and row 1 the second's, with matching fields on the
  // same line.
  const auto input = [this](int row, int line, std::string label) {
    return Add<testInputButton>(row, line, std::move(label), true);
  };
  p1Id = input(0, 0, "P1 Id");
  p1Lvl = input(0, 1, "P1 Lvl");
  p1Skill1 = input(0, 2, "P1 Skills");
  p1Buffs = input(0, 3, "P1 Buffs");
  p1PetId = input(0, 4, "P1 Pet");
  p1PetSkill = input(0, 5, "P1 Pet Skill");
  p2Id = input(1, 0, "P2 Id");
  p2Lvl = input(1, 1, "P2 Lvl");
  p2Skill1 = input(1, 2, "P2 Skills");
  p2Buffs = input(1, 3, "P2 Buffs");
  p2PetId = input(1, 4, "P2 Pet");
  p2PetSkill = input(1, 5, "P2 Pet Skill");
  speedBtn = input(0, 6, "Speed");
  // A percentage: InitFight divides it by 100, so 100 gives a time scale of 1 and 250 gives 2.5.
  speedBtn->SetTextValue("100");
  Add<TestButton>(0, 7, "Fight", DelTestFunc([this](int count) { Fight(count); }), true);
  Add<TestButton>(0, 8, "Record DPS", DelTestFunc([this](int id) { RecordDPS(id); }), false);
  // The win fields show the score. The base class writes them and never reads them back.
  p1Win = Add<testInputButton>(1, 6, "P1 Win:", false);
  p2Win = Add<testInputButton>(1, 7, "P2 Win:", false);
  Add<TestButton>(0, 9, "LastPage", DelTestFunc([this](int id) { LastPage(id); }), false);
  Add<TestButton>(1, 8, "NextPage", DelTestFunc([this](int id) { NextPage(id); }), false);
}

void testBattlePanel::LastPage(int /*id*/) {
  if (const Handle<testChara> scene = testChara::Instance()) scene->SetCurrentPanel(testMainPanel::Instance());
}

void testBattlePanel::NextPage(int /*id*/) {
  if (const Handle<testChara> scene = testChara::Instance()) scene->SetCurrentPanel(testMassBattlePanel::Instance());
}

bool testBattlePanel::InitPlayers() {
  using testpanel::ParseNumber;
  ActorManager& actors = ActorManager::Instance();
  actors.RemoveAllMonster(true);
  actors.RemovePlayer();
  actors.RemovePets();

  testMainPanel& main = testMainPanel::Instance();
  // SetPlayer also turns the skill condition check off, so the line below that turns it on has to
  // stay after this call.
  main.SetPlayer(ParseNumber(p1Id->TextValue()));
  main.SetPlayerLevel(ParseNumber(p1Lvl->TextValue()));
  if (const Ref<Player> p1 = actors.player()) {
    AddSkills(*p1, p1Skill1->TextValue());
    FightOnItsOwn(*p1);
    RunAI(*p1);
    AddBuffs(*p1, p1Buffs->TextValue());
    if (const int petId = ParseNumber(p1PetId->TextValue()); petId > 0) {
      if (const Ref<Pet> pet = SetPet(p1, petId)) AddSkills(*pet, p1PetSkill->TextValue());
    }
  }

  // An id of 0 makes player 1, as CreatePlayer maps it. The result isn't registered as the local
  // player, so actors.player() is still the first fighter.
  const Ref<Player> p2 = testMainPanel::CreatePlayer(ParseNumber(p2Id->TextValue()));
  if (p2) {
    const int level = ParseNumber(p2Lvl->TextValue());
    p2->Level().SetLevel(level);
    p2->Stats().SetCharacterLevel(level);
    AddSkills(*p2, p2Skill1->TextValue());
    // Replaces the player alignment that CreatePlayer gave. It must be set before SetPet, because
    // a pet copies its master's alignment when it is made.
    p2->SetActorAlignment(Alignment::Monster);
    FightOnItsOwn(*p2);
    actors.AddMonster(p2);
    if (const Ref<Player> p1 = actors.player(); p1 && p1->OwnerActor) {
      p2->SetPosition(p1->OwnerActor->GetRandomPositionAround(kAround));
    }
    RunAI(*p2);
    AddBuffs(*p2, p2Buffs->TextValue());
    if (const int petId = ParseNumber(p2PetId->TextValue()); petId > 0) {
      if (const Ref<Pet> pet = SetPet(p2, petId)) AddSkills(*pet, p2PetSkill->TextValue());
    }
  }
  // The first fighter's skills obey their cooldowns, costs and states like the second's.
  GameDebug::CheckSkillCondition = true;
  // Without both there is no death to wait for.
  return actors.player() && p2;
}

// The side that lost a player character loses the bout: the local player's death gives 2, another
// player character's gives 1. Pets and monsters give 0 and the bout goes on. The caller has
// already checked that there is a target.
int testBattlePanel::WinnerOf(const DamageEventArgs& e) {
  if (e.DamageTarget->CharaType() != CharacterType::Player) return 0;
  return e.DamageTarget == ActorManager::Instance().player() ? 2 : 1;
}

// The slot follows the place in the text, not the number of skills added. For the pieces 11, 0 and
// 13 the first goes to slot 1 and the last to slot 3, while slot 2 is left as it was.
void testBattlePanel::AddSkills(Character& chara, const std::string& text) {
  SkillManager& skills = chara.SkillMgr();
  int slot = 0;
  for (const std::string& piece : testpanel::SplitArgs(text)) {
    ++slot;
    const int id = testpanel::ParseNumber(piece);
    if (id <= 0 || !skills.AddSkill(id, 1)) continue;
    skills.EquipSkill(SkillCollectionType::PVESkillBag, id, slot);
  }
}

// A piece that gives no positive id, or no buff, is skipped and the rest still apply.
void testBattlePanel::AddBuffs(Character& chara, const std::string& text) {
  for (const std::string& piece : testpanel::SplitArgs(text)) {
    const int id = testpanel::ParseNumber(piece);
    if (id <= 0) continue;
    if (const Ref<Buff> buff = SkillManager::CreateBuff(id)) chara.Buffs().AddBuff(buff);
  }
}

Ref<Pet> testBattlePanel::SetPet(const Ref<Character>& chara, int petId) {
  const Ref<Pet> pet = testMainPanel::MakePet(chara, petId);
  if (!pet) return nullptr;
  Actor& actor = *pet->OwnerActor;
  // This one id is left without AI; every other pet starts its AI here, before it is placed and
  // listed.
  if (petId != kPetWithoutAI) {
    pet->SetAI("AI_Pet");
    RunAI(*pet);
  }
  pet->Stats().SetCharacterLevel(1);
  // With no actor for the master, the pet stays where MakePet put its model, at the origin.
  if (chara->OwnerActor) pet->SetPosition(chara->OwnerActor->GetRandomPositionAround(kAround));
  actor.Init();
  ActorManager::Instance().Add(CharacterType::Pet, pet);
  return pet;
}

}  // namespace tavu
