#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "shell/time_scale.h"
#include "tools/testscenes/test_panel.h"

namespace tavu {

class Character;
class Job;
class Pet;
struct DamageEventArgs;

/// A page that fights a series of bouts at its own speed and counts each side's wins.
class TestFightPanel : public TestModePanel, public Tracked {
 public:
  /// Starts a series of `count` bouts, at least one, ending the one under way.
  void Fight(int count);
  /// Starts the battle log's recording, or stops it.
  void RecordDPS(int id);
  bool CheckFightContinue() const { return fightCount > 0; }
  /// Ends a series under way, as leaving the scene does.
  void StopSeries();

  int FightState() const { return fightState; }
  /// Whether a series is under way or about to end.
  bool IsFighting() const { return static_cast<bool>(fightJob); }
  int P1WinCount() const { return p1WinCount; }
  int P2WinCount() const { return p2WinCount; }

 protected:
  /// Puts this bout's fighters on the field; false if there is no fight to wait for, which ends the series.
  virtual bool StartBout() = 0;
  /// Which side won, if the death decides the bout: 1, 2, or 0 for neither.
  virtual int WinnerOf(const DamageEventArgs& e) = 0;

  void InitFight();
  void EndFight();
  Routine FightJob();
  void OnCharacterKilledCallback(const DamageEventArgs& e);

  Ref<testInputButton> p1Win, p2Win;
  Ref<testInputButton> speedBtn;
  int fightState = 0;
  int p1WinCount = 0;
  int p2WinCount = 0;
  Handle<Job> fightJob;
  int fightCount = 0;
  int fightSpeed = 100;

 private:
  TimeScaleOverride speed_;
};

/// The duel page: P1 as the local player against P2, each with skills, buffs and a pet, all under monster AI.
class testBattlePanel final : public TestFightPanel {
 public:
  static testBattlePanel& Instance();

  void Init() override;
  void LastPage(int id);
  void NextPage(int id);

  static void AddSkills(Character& chara, const std::string& text);
  static void AddBuffs(Character& chara, const std::string& text);
  /// A pet of that template beside its master; empty if it can't be made.
  static Ref<Pet> SetPet(const Ref<Character>& chara, int petId);

 private:
  bool StartBout() override { return InitPlayers(); }
  int WinnerOf(const DamageEventArgs& e) override;
  /// False unless both fighters were made.
  bool InitPlayers();

  Ref<testInputButton> p1Id, p1Lvl, p1Skill1, p1PetSkill, p1Buffs, p1PetId;
  Ref<testInputButton> p2Id, p2Lvl, p2Skill1, p2PetSkill, p2Buffs, p2PetId;
};

/// One ready-made character of a side, on the spawn point of its field.
struct TestSlot {
  int SlotId = 0;
  Ref<Character> Chara;
  int InstanceId = 0;
};

/// The mass battle page: two teams of character instance entries on the battleground's spawn points.
class testMassBattlePanel final : public TestFightPanel {
 public:
  static testMassBattlePanel& Instance();

  void Init() override;
  /// The battleground's camera.
  void SetupCamera() override;
  void LastPage(int id);
  void NextPage(int /*id*/) {}

  /// A character of that instance entry, with its level and skills; empty if it can't be made.
  static Ref<Character> CreateCharaInstance(int id);
  const std::array<std::vector<TestSlot>, 2>& Teams() const { return teams_; }

 private:
  bool StartBout() override;
  int WinnerOf(const DamageEventArgs& e) override;
  void InitPlayers();
  void SpawnCharacters();

  std::vector<Ref<testInputButton>> team1, team2;
  std::array<std::vector<TestSlot>, 2> teams_;
};

}  // namespace tavu
