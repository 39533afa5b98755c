#pragma once

#include <string>

#include "engine/core/handle.h"
#include "tools/testscenes/test_panel.h"

namespace tavu {

class Character;
class Job;
class Pet;
class Player;

/// The first page of the character test scene: a fight built by hand from a test player, monsters, pets, skills,
/// runes, buffs, a stage and the game speed. It sends nothing to the server.
class testMainPanel final : public TestModePanel {
 public:
  static testMainPanel& Instance();

  void Init() override;

  /// A shown test player of that template, 1 for 0, followed by the camera; empty if it can't be made.
  static Ref<Player> CreatePlayer(int id);
  /// Replaces the page's player by a new one of that template, where the old one stood.
  void SetPlayer(int id);
  void SetPlayerLevel(int level);
  /// A pet of that template with its master's side and a body at the origin; empty without either.
  static Ref<Pet> MakePet(const Ref<Character>& master, int id);
  void SummonPet(int id);
  void SummonFightPet(int id);
  void AddPetSkill(int skillId);
  void SetPlayerAI(int id);
  void SetSkillArgs(const std::string& text);
  void SetRune(const std::string& text);
  void SetSkillLevel(int lvl);
  void SetStage(int id);
  void CreateMonster(const std::string& text);
  void AddMonsterSkill(int id) { monsterSkillId = id; }
  void AddMonsterBuffArgs(const std::string& text);
  void AddBuffArg(const std::string& text);
  void SetPlayerScale(const std::string& text);
  void SetGameSpeed(const std::string& text);
  void LastPage(int /*id*/) {}
  void NextPage(int id);

  Ref<Player> player() const;
  /// The pet or fight pet summoned last; empty once recycled.
  Ref<Pet> pet() const;

 private:
  /// The page's player, empty once recycled.
  Handle<Player> player_;
  Handle<Pet> pet_;
  int monsterSkillId = 0;
  int skillId = 100;
  int petSkillId = 0;
};

}  // namespace tavu
