/*
 * Runs fights between two teams whose members are typed in as character instance ids, one input
 * field for each position of the test level. Init lays out the fields and buttons; StartBout turns
 * the fields into fighters through InitPlayers, and SpawnCharacters then places and wakes them.
 * Both steps and WinnerOf share teams_: creation must fill it before spawning walks it, and its
 * slots must stay until the bout is decided.
 */
#include <fmt/format.h>

#include "engine/scene/scene_object.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/camera/camera_manager.h"
#include "game/ai/ai_base.h"
#include "game/buffs/buff_container.h"
#include "game/character/character_database.h"
#include "game/character/character_manager.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/modes/stages/spawners.h"
#include "game/player/pets/pet.h"
#include "game/skills/skill_collection.h"
#include "game/skills/skill_manager.h"
#include "tools/testscenes/test_chara.h"
#include "tools/testscenes/test_fight_panel.h"
#include "tools/testscenes/test_level.h"

namespace tavu {
namespace {

// An empty side counts as wiped, so when one team has no fighters the first call of WinnerOf gives
// the bout to the other.
bool Wiped(const std::vector<TestSlot>& side) {
  return std::ranges::none_of(side, [](const TestSlot& slot) { return slot.Chara && !slot.Chara->IsDead(); });
}

}  // namespace

testMassBattlePanel& testMassBattlePanel::Instance() {
  static testMassBattlePanel page;
  return page;
}

void testMassBattlePanel::SetupCamera() { CameraManager::Instance().SetCurrentMode(CameraMode::Test); }

void testMassBattlePanel::Init() {
  TestModePanel::Init();
  // These vectors hold their own references to the fields, beside the page's list that the base
  // Init has just emptied. Without the clearing, a second Init would leave old fields in front and
  // InitPlayers would read them too.
  team1.clear();
  team2.clear();
  const Handle<testLevel> level = testLevel::Instance();
  if (level) {
    level->Object().SetActive(true);
    level->ShowSpawners(true);
    // The whole battleground in view, wherever the last player stood.
    if (level->Spawners) CameraManager::Instance().Target = level->Spawners;
  }
  const int k = level ? static_cast<int>(level->Setup.Team1Positions.size()) : 0;
  const int m = level ? static_cast<int>(level->Setup.Team2Positions.size()) : 0;
  for (int i = 0; i < k; ++i) team1.push_back(Add<testInputButton>(0, i, fmt::format("P1 {}", i), true));
  for (int i = 0; i < m; ++i) team2.push_back(Add<testInputButton>(1, i, fmt::format("P2 {}", i), true));
  speedBtn = Add<testInputButton>(0, k, "Speed", true);
  speedBtn->SetTextValue("100");
  Add<TestButton>(0, k + 1, "Fight", DelTestFunc([this](int count) { Fight(count); }), true);
  Add<TestButton>(0, k + 2, "Record DPS", DelTestFunc([this](int id) { RecordDPS(id); }), false);
  p1Win = Add<testInputButton>(1, m + 2, "P1 Win:", false);
  p2Win = Add<testInputButton>(1, m + 3, "P2 Win:", false);
  Add<TestButton>(0, k + 3, "LastPage", DelTestFunc([this](int id) { LastPage(id); }), false);
}

void testMassBattlePanel::LastPage(int /*id*/) {
  if (const Handle<testChara> scene = testChara::Instance()) scene->SetCurrentPanel(testBattlePanel::Instance());
}

bool testMassBattlePanel::StartBout() {
  InitPlayers();
  SpawnCharacters();
  if (const Handle<testLevel> level = testLevel::Instance()) level->ShowSpawners(false);
  // With nobody on the field no bout can be decided.
  return !teams_[0].empty() || !teams_[1].empty();
}

void testMassBattlePanel::InitPlayers() {
  for (std::vector<TestSlot>& side : teams_) side.clear();
  ActorManager& actors = ActorManager::Instance();
  actors.RemoveAllMonster(true);
  actors.RemovePlayer();
  actors.RemovePets();
  const auto fill = [&](const std::vector<Ref<testInputButton>>& fields, Alignment alignment,
                        std::vector<TestSlot>& side) {
    for (size_t i = 0; i < fields.size(); ++i) {
      const int id = testpanel::ParseNumber(fields[i]->TextValue());
      // An empty, zero or unreadable field gives 0 and is passed over, as is an id that yields no
      // character. A filled slot keeps its field's number, counted from 1.
      const Ref<Character> chara = id > 0 ? CreateCharaInstance(id) : nullptr;
      if (!chara) continue;
      chara->SetActorAlignment(alignment);
      side.push_back({static_cast<int>(i) + 1, chara, id});
      // As a monster, so that its death is told.
      actors.AddMonster(chara);
    }
  };
  fill(team1, Alignment::Player, teams_[0]);
  fill(team2, Alignment::Monster, teams_[1]);
}

Ref<Character> testMassBattlePanel::CreateCharaInstance(int id) {
  const Ref<CharacterInstanceAsset> entry = CharacterInstanceDatabase::Instance().GetById(id);
  if (!entry) return nullptr;
  Ref<Character> chara;
  if (entry->CharaType == CharacterType::FightPet) {
    const Ref<FightPet> pet = CharacterManager::CreateFightPet(entry->ModelId, 0);
    if (!pet) return nullptr;
    // The stars are set before the stats are updated, so that the update can take them in.
    pet->StarBig = entry->PetStarBig;
    pet->StarSmall = entry->PetStarSmall;
    pet->UpdatePetStats();
    chara = pet;
  } else {
    const Handle<Actor> actor = ActorManager::Instance().CreatePlayer(entry->ModelId);
    if (!actor) return nullptr;
    chara = actor->Chara();
  }
  chara->Stats().SetCharacterLevel(entry->Level);
  SkillManager& skills = chara->SkillMgr();
  int slot = 0;
  // Equipment slots count from 1, and only a skill that was really added takes one: if the second
  // of three can't be added, the first goes to slot 1 and the third to slot 2.
  for (const int skillId : entry->Skills) {
    const Ref<Skill> skill = skills.skillBag().AddSkill(skillId);
    if (skill) skills.skillBagPVE().EquipSkill(skill, ++slot);
  }
  return chara;
}

void testMassBattlePanel::SpawnCharacters() {
  const Handle<testLevel> level = testLevel::Instance();
  for (int side = 0; side < 2; ++side) {
    const std::vector<TestSlot>& slots = teams_[side];
    for (size_t j = 0; j < slots.size(); ++j) {
      Character& chara = *slots[j].Chara;
      // A character that can't be initialized is neither placed nor activated; its owner actor is
      // used only past this check.
      if (!ActorManager::InitCharacter(chara)) continue;
      const std::vector<Handle<MonsterSpawner>>* spawners =
          level ? (side == 0 ? &level->Team1Spawners : &level->Team2Spawners) : nullptr;
      if (spawners && j < spawners->size() && (*spawners)[j])
        chara.SetPosition((*spawners)[j]->GetTransform().Position());
      chara.OwnerActor->ActiveModel(true);
      chara.Active();
      if (chara.AI()) chara.AI()->Run();
      if (const Ref<CharacterInstanceAsset> entry =
              CharacterInstanceDatabase::Instance().GetById(slots[j].InstanceId)) {
        for (const int buff : entry->Buffs) chara.Buffs().AddBuff(buff);
      }
    }
  }
}

// Gives 0 while both sides have someone alive. The first team is checked first, so if both are
// down the result is 2.
int testMassBattlePanel::WinnerOf(const DamageEventArgs& /*e*/) {
  if (Wiped(teams_[0])) return 2;
  if (Wiped(teams_[1])) return 1;
  return 0;
}

}  // namespace tavu
