/*
 * Builds the main test page and carries out its buttons, each of which turns a typed number or
 * text into a change on the live characters. The page keeps handles to its player and its last pet
 * instead of owning them, so most operations first fetch the character and give up if it is gone.
 * Some ids are remembered between presses: the last skill for SetSkillLevel, the last pet skill
 * for the repeated cast, and a monster skill for monsters made later. A chosen skill or rune is
 * handed to the scene's testChara, whose button casts it.
 */
#include "tools/testscenes/test_main_panel.h"

#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/bodies.h"
#include "game/actors/camera/camera_manager.h"
#include "game/actors/character_movement.h"
#include "game/ai/ai_base.h"
#include "game/ai/uai_manager.h"
#include "game/buffs/buff.h"
#include "game/buffs/buff_container.h"
#include "game/character/character_database.h"
#include "game/character/character_manager.h"
#include "game/character/entity_level.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/pets/pet.h"
#include "game/skills/skill.h"
#include "game/skills/skill_collection.h"
#include "game/skills/skill_manager.h"
#include "shell/game_debug.h"
#include "shell/game_manager.h"
#include "shell/object_pool.h"
#include "tools/testscenes/test_chara.h"
#include "tools/testscenes/test_fight_panel.h"
#include "tools/testscenes/test_level.h"
#include "ui/features/battle/hud/battle_hud_manager.h"

namespace tavu {
namespace {

// Pets and monsters made with this id are left without a running AI.
constexpr int kWithoutAI = 99;
constexpr float kAround = 10;

/// The parts after the first as parameters 1, 2, ...; false at the first that is no number, where it stops.
template <class Target>
bool SetParams(Target& target, const std::vector<std::string>& parts) {
  // Part 0 is the id, so a parameter's number equals its place in the text: the parts 7, 1.5 and 2
  // set parameter 1 to 1.5 and parameter 2 to 2. Parameters set before a bad part keep their new
  // values.
  for (size_t k = 1; k < parts.size(); ++k) {
    const std::optional<float> value = TryParseFloat(parts[k]);
    if (!value) return false;
    target.SetParam(static_cast<int>(k), *value);
  }
  return true;
}

// The list must hold at least one part, since front() needs an element.
std::optional<int> FirstId(const std::vector<std::string>& parts) { return TryParseInt(parts.front()); }

/// Next to the field's player, or at the origin without one.
Vec3 PlaceNearPlayer() {
  // Uses the player registered with the actor manager, not the page's own handle.
  const Ref<Player>& player = ActorManager::Instance().player();
  return player && player->OwnerActor ? player->OwnerActor->GetRandomPositionAround(kAround) : Vec3(0);
}

}  // namespace

testMainPanel& testMainPanel::Instance() {
  static testMainPanel page;
  return page;
}

// Callers keep the returned Ref in a local while they work on the character; it is empty when the
// page's handle is.
Ref<Player> testMainPanel::player() const { return player_ ? RefTo(player_.Get()) : nullptr; }

Ref<Pet> testMainPanel::pet() const { return pet_ ? RefTo(pet_.Get()) : nullptr; }

void testMainPanel::Init() {
  TestModePanel::Init();
  // The fight pages recycle the field's player; the page then starts again with a new one.
  if (!player_) player_ = CreatePlayer(1).Get();
  // Registered on each visit, even if the page's player was kept, so that the field's player and
  // the page's agree.
  ActorManager::Instance().SetPlayer(player());
  if (const Handle<testLevel> level = testLevel::Instance()) level->Object().SetActive(false);

  // The three helpers bind a member operation to a button: number passes an int and text passes
  // the string as typed. The third, plain, differs from number in its last flag and serves the
  // page turns, which ignore their argument.
  const auto number = [this](int row, int line, std::string name, void (testMainPanel::*operation)(int)) {
    Add<TestButton>(row, line, std::move(name),
                    DelTestFunc([this, operation](int value) { (this->*operation)(value); }), true);
  };
  const auto text = [this](int row, int line, std::string name, void (testMainPanel::*operation)(const std::string&)) {
    Add<TestButton>(row, line, std::move(name),
                    DelTestArgFunc([this, operation](std::string value) { (this->*operation)(value); }), true);
  };
  const auto plain = [this](int row, int line, std::string name, void (testMainPanel::*operation)(int)) {
    Add<TestButton>(row, line, std::move(name),
                    DelTestFunc([this, operation](int value) { (this->*operation)(value); }), false);
  };
  number(0, 0, "PlayerID", &testMainPanel::SetPlayer);
  text(0, 1, "SkillID", &testMainPanel::SetSkillArgs);
  text(0, 2, "RuneID", &testMainPanel::SetRune);
  text(0, 3, "MonsterID", &testMainPanel::CreateMonster);
  number(0, 4, "StageID", &testMainPanel::SetStage);
  number(0, 5, "SkillLevel", &testMainPanel::SetSkillLevel);
  number(0, 6, "PlayerAI", &testMainPanel::SetPlayerAI);
  text(0, 7, "PlayerScale", &testMainPanel::SetPlayerScale);
  plain(0, 8, "LastPage", &testMainPanel::LastPage);
  number(1, 0, "PlayerLV", &testMainPanel::SetPlayerLevel);
  number(1, 1, "PetID", &testMainPanel::SummonPet);
  number(1, 2, "PetSkill", &testMainPanel::AddPetSkill);
  text(1, 3, "BuffID", &testMainPanel::AddBuffArg);
  number(1, 4, "MonSkill", &testMainPanel::AddMonsterSkill);
  text(1, 5, "MonBuff", &testMainPanel::AddMonsterBuffArgs);
  text(1, 6, "GameSpeed", &testMainPanel::SetGameSpeed);
  plain(1, 8, "NextPage", &testMainPanel::NextPage);
}

// Makes a player character at the origin, under hand control and at stats level 1. Registering it
// as the local player is left to the caller, which lets the duel page use this for its second
// fighter as well.
Ref<Player> testMainPanel::CreatePlayer(int id) {
  const Handle<Actor> actor = ActorManager::Instance().CreatePlayer(id == 0 ? 1 : id);
  if (!actor) return nullptr;
  const Ref<Player> chara = actor->Chara().As<Player>();
  chara->Stats().SetCharacterLevel(1);
  chara->SetActorAlignment(Alignment::Player);
  actor->ActiveModel(true);
  actor->Movement()->enableControll = true;
  chara->SetPosition(Vec3(0));
  chara->Active();
  // The camera's target moves to each character made here, whether or not it becomes the local
  // player.
  CameraManager::Instance().Target = &actor->Object();
  BattleHUDManager::Instance().Active();
  return chara;
}

void testMainPanel::SetPlayer(int id) {
  Vec3 position(0);
  if (const Ref<Player> old = player(); old && old->OwnerActor) {
    // Read before the old player is recycled, so the new one can stand in the same place;
    // CreatePlayer puts it at the origin.
    position = old->Position();
    old->Deactive();
    old->Recycle();
  }
  player_ = nullptr;
  const Ref<Player> made = CreatePlayer(id);
  player_ = made.Get();
  // If the creation failed, an empty Ref is passed and the field has no player either.
  ActorManager::Instance().SetPlayer(made);
  if (made) made->SetPosition(position);
  // Skills tried from this page aren't held to their conditions. The duel page turns the check on
  // again after calling this.
  GameDebug::CheckSkillCondition = false;
}

void testMainPanel::SetPlayerLevel(int level) {
  if (const Ref<Player> chara = player()) {
    // The level is held in two places, and both have to be given the same value.
    chara->Level().SetLevel(level);
    chara->Stats().SetCharacterLevel(level);
  }
}

void testMainPanel::SetPlayerAI(int id) {
  const Ref<Player> chara = player();
  if (!chara || !chara->OwnerActor) return;
  // 0 gives the character back to the hand controls and 1 hands it to the AI. The control flag is
  // the opposite of the AI's state in both cases, so that the two don't steer at once. Other
  // numbers change nothing.
  if (id == 0) {
    if (chara->AI()) chara->AI()->Stop();
    chara->OwnerActor->Movement()->enableControll = true;
  } else if (id == 1) {
    chara->SetAI("AI_PlayerNormal");
    chara->OwnerActor->Movement()->enableControll = false;
    if (chara->AI()) chara->AI()->Run();
  }
}

void testMainPanel::SetSkillArgs(const std::string& text) {
  const Ref<Player> chara = player();
  const std::vector<std::string> parts = testpanel::SplitArgs(text);
  const std::optional<int> id = FirstId(parts);
  if (!chara || !id) return;
  // Remembered before the skill is looked up, so SetSkillLevel goes by this id even if the skill
  // couldn't be added.
  skillId = *id;
  SkillManager& skills = chara->SkillMgr();
  // A skill already in the bag is used again, so entering an id twice adds no second one, but its
  // level goes back to 1.
  Ref<Skill> skill = skills.skillBag().GetSkillById(skillId, false);
  if (!skill) skill = skills.skillBag().AddSkill(skillId);
  if (!skill) return;
  skill->SetLevel(1);
  skills.EquipSkill(SkillCollectionType::PVESkillBag, skillId, 1);
  skills.SetActiveEquipBag(false);
  // A bad parameter stops here: the skill is already equipped, but the scene's button keeps
  // casting the one chosen before.
  if (!SetParams(*skill, parts)) return;
  if (const Handle<testChara> scene = testChara::Instance()) scene->currentSkill = skill;
}

void testMainPanel::SetSkillLevel(int lvl) {
  const Ref<Player> chara = player();
  if (!chara) return;
  if (const Ref<Skill> skill = chara->SkillMgr().skillBag().GetSkillById(skillId, true)) skill->SetLevel(lvl);
}

void testMainPanel::SetRune(const std::string& text) {
  const Ref<Player> chara = player();
  if (!chara) return;
  const std::vector<std::string> parts = testpanel::SplitArgs(text);
  // Text that doesn't begin with a number counts as id 0 and goes on, where SetSkillArgs would
  // stop.
  const int runeId = FirstId(parts).value_or(0);
  SkillManager& skills = chara->SkillMgr();
  Ref<SkillRune> rune = skills.skillRuneBag().GetRuneById(runeId);
  if (rune) {
    // A rune already in the bag is shut down and then initialised again below, so it starts afresh
    // without a second copy.
    rune->Shutdown();
  } else {
    rune = SkillManager::CreateRune(runeId);
    // With no rune object for the id, the equip call is still made, but there is nothing to
    // initialise or to cast.
    if (!rune) return skills.skillBagPVE().EquipRune(1, runeId);
    skills.skillRuneBag().AddSkill(rune);
  }
  rune->Init(chara);
  rune->SetLevel(1);
  // A bad parameter keeps the rune from becoming the current skill, yet it is still equipped
  // below.
  if (SetParams(*rune, parts)) {
    if (const Handle<testChara> scene = testChara::Instance()) scene->currentSkill = rune;
  }
  skills.skillBagPVE().EquipRune(1, runeId);
}

// Returns a pet that is linked to its body but not yet finished. The caller still has to give it a
// level, a place and an AI, initialise its actor and add it to the actor manager, as SummonPet and
// the duel page's SetPet do.
Ref<Pet> testMainPanel::MakePet(const Ref<Character>& master, int id) {
  const Ref<CharacterAsset> asset = CharacterDatabase::Instance().GetById(id);
  if (!asset) return nullptr;
  const Ref<Pet> made = ObjectPool<Pet>::Instance().GetObjectFromPoolById(asset->Id);
  made->SetMaster(master);
  made->InitWithAsset(asset, 0);
  made->Init();
  // Taken from the master at this moment; a later change of the master's alignment isn't passed on
  // here.
  made->SetActorAlignment(master->ActorAlignment());
  const Handle<SceneObject> model = made->CreatePrefabObject();
  if (!model) {
    // The pet came from the pool, so it has to go back when it can't get a body.
    made->Recycle();
    return nullptr;
  }
  model->GetTransform().SetPosition(Vec3(0));
  LinkBody(*model, made, 1);
  return made;
}

void testMainPanel::SummonPet(int id) {
  const Handle<testChara> scene = testChara::Instance();
  if (scene && scene->FightPet) return SummonFightPet(id);
  const Ref<Player> master = player();
  if (!master) return;
  const Ref<Pet> made = MakePet(master, id);
  if (!made) return;
  Actor& actor = *made->OwnerActor;
  if (id != kWithoutAI) {
    // The utility AIs run in place of the named AI, not beside it. Every id in the scene's PetAI
    // list is added before they are started.
    if (scene && scene->UseUAI) {
      for (const int ai : scene->PetAI) actor.UAI()->AddAI(ai);
      actor.UAI()->RunAI(true);
    } else {
      made->SetAI("AI_Pet");
      if (made->AI()) made->AI()->Run();
    }
  }
  made->Stats().SetCharacterLevel(1);
  made->SetPosition(PlaceNearPlayer());
  actor.Init();
  // Listed last, once the pet has its level, its place and an initialised actor.
  ActorManager::Instance().Add(CharacterType::Pet, made);
  // Earlier pets stay on the field, but the page's pet operations reach the newest one.
  pet_ = made.Get();
}

void testMainPanel::SummonFightPet(int id) {
  const Ref<FightPet> fighter = CharacterManager::CreateFightPet(id, 0);
  if (!fighter) return;
  fighter->SetMaster(player());
  fighter->SetActorAlignment(Alignment::Player);
  // The body comes from this call, so the actor can't be tested before it. Without one the fighter
  // is recycled.
  fighter->ChangeModel();
  if (!fighter->OwnerActor) return fighter->Recycle();
  fighter->OwnerActor->Init();
  fighter->OwnerActor->ActiveModel(true);
  fighter->Active();
  fighter->SetPosition(PlaceNearPlayer());
  fighter->SetAI("AI_Pet");
  if (fighter->AI()) fighter->AI()->Run();
  ActorManager::Instance().Add(CharacterType::Pet, fighter);
  pet_ = fighter.Get();
}

void testMainPanel::AddPetSkill(int id) {
  const Ref<Pet> summoned = pet();
  if (!summoned) return;
  SkillManager& skills = summoned->SkillMgr();
  skills.skillBagPVE().Deactive();
  skills.AddSkill(id, 1);
  skills.EquipSkill(SkillCollectionType::PVESkillBag, id, 1);
  skills.SetActiveEquipBag(false);
  // The same id twice in a row casts it at once.
  if (id == petSkillId) {
    // The skill in the bag serves as the pattern and a copy of it is cast.
    if (const Ref<Skill> skill = skills.FindSkillOrRune(id)) {
      if (const Ref<Skill> copy = skill->Clone()) {
        const Ref<Player> master = player();
        // The target is the one closest to the master, not to the pet. Without a master the cast
        // has no target.
        copy->Cast(summoned, master ? ActorManager::Instance().GetClosestTarget(*master, copy) : nullptr);
      }
    }
  }
  // Stored whether or not anything was cast: after a different id, entering 5, 5, 6, 5 casts on
  // the second press alone.
  petSkillId = id;
}

void testMainPanel::CreateMonster(const std::string& text) {
  const std::vector<std::string> parts = testpanel::SplitArgs(text);
  const int id = FirstId(parts).value_or(0);
  // A missing level means 1, while one that is no number means 0: the text "12" gives level 1, and
  // a second part of 30 gives level 30.
  const int level = parts.size() < 2 ? 1 : TryParseInt(parts[1]).value_or(0);
  const Ref<CharacterAsset> asset = CharacterDatabase::Instance().GetById(id);
  if (!asset) return;
  const Ref<Monster> monster = ObjectPool<Monster>::Instance().GetObjectFromPoolById(asset->Id);
  monster->InitWithAsset(asset, 0);
  monster->Init();
  monster->SetActorAlignment(Alignment::Monster);
  const Handle<SceneObject> model = monster->CreatePrefabObject();
  if (!model) return monster->Recycle();
  model->GetTransform().SetPosition(Vec3(0));
  Actor& actor = LinkBody(*model, monster, monster->ScaleSize);
  if (id != kWithoutAI) monster->SetAI(kDefaultAIName);
  monster->Active();
  // Stopped after Active and not before, so an AI that activation set going is halted too.
  if (id == kWithoutAI && monster->AI()) monster->AI()->Stop();
  monster->Stats().SetCharacterLevel(level);
  // Follows the level, so that it works on the stats of that level.
  monster->Recover(0);
  monster->SetPosition(PlaceNearPlayer());
  // The skill entered under MonSkill goes to each monster made while the id is above 0, and is
  // equipped if it could be added.
  if (monsterSkillId > 0 && monster->SkillMgr().AddSkill(monsterSkillId, 1)) {
    monster->SkillMgr().EquipSkill(SkillCollectionType::PVESkillBag, monsterSkillId, 1);
  }
  actor.Init();
  ActorManager::Instance().AddMonster(monster);
}

void testMainPanel::AddMonsterBuffArgs(const std::string& text) {
  const std::vector<std::string> parts = testpanel::SplitArgs(text);
  const std::optional<int> id = FirstId(parts);
  if (!id) return;
  // The loop walks a list of its own, so a buff that kills a monster can't change the list under
  // it.
  for (const Ref<Character>& monster : CharacterList(ActorManager::Instance().Monsters())) {
    // Characters that the mass battle keeps in the list are no monsters.
    if (monster->CharaType() != CharacterType::Monster) continue;
    const Ref<Buff> buff = SkillManager::CreateBuff(*id);
    // Every monster gets its own buff from the same text, so what fails for one would fail for the
    // rest. That is why this leaves the whole loop.
    if (!buff || !SetParams(*buff, parts)) return;
    monster->Buffs().AddBuff(buff);
  }
}

void testMainPanel::AddBuffArg(const std::string& text) {
  // Runs before the buff is created, so that the buff is made after the update.
  SkillManager::UpdateSkillPatchConfig();
  const std::vector<std::string> parts = testpanel::SplitArgs(text);
  const std::optional<int> id = FirstId(parts);
  const Ref<Player>& target = ActorManager::Instance().player();
  const Ref<Buff> buff = id ? SkillManager::CreateBuff(*id) : nullptr;
  if (!buff || !target) return;
  // The field's player is both caster and target. The monsters' buffs above are given no caster.
  buff->SetCaster(target);
  if (SetParams(*buff, parts)) target->Buffs().AddBuff(buff);
}

void testMainPanel::SetPlayerScale(const std::string& text) {
  const float scale = TryParseFloat(text).value_or(1);
  const Ref<Player> chara = player();
  if (!chara || !chara->OwnerActor) return;
  // The scale is kept on the actor and applied to its transform; both must change together. Text
  // that is no number gives 1, the normal size.
  chara->OwnerActor->SizeScale = scale;
  chara->OwnerActor->GetTransform().SetLocalScale(Vec3(scale));
}

void testMainPanel::SetGameSpeed(const std::string& text) {
  // Takes the first part alone, and falls back to 1 when it is no number.
  GameManager::SetGameSpeed(TryParseFloat(testpanel::SplitArgs(text).front()).value_or(1));
}

void testMainPanel::SetStage(int id) {
  // An id that makes no stage leaves the current one in place.
  if (const Ref<Stage> stage = StageManager::CreateStage(id)) StageManager::Instance().SetCurrentStage(stage);
}

void testMainPanel::NextPage(int /*id*/) {
  if (const Handle<testChara> scene = testChara::Instance()) scene->SetCurrentPanel(testBattlePanel::Instance());
}

}  // namespace tavu
