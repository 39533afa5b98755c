#pragma once

#include "engine/core/signal.h"

namespace tavu {

class Character;
class Job;
class Routine;
class Skill;
struct SkillResultArgs;

struct ComboEventArgs {
  int ComboHit = 0;
};

/// Counts a character's damaging hits in a row.
class Combo : public Tracked {
 public:
  void Init(Character& chara);
  void Release();
  void ClearEvents();

  int ComboHit() const { return comboHit_; }
  void SetComboHit(int count);

  Handle<Character> ParentChara;
  Signal<const ComboEventArgs&> OnComboHit;
  /// With the count that was reached.
  Signal<const ComboEventArgs&> OnComboBreak;

 private:
  void OnHitCallback(const SkillResultArgs& args);
  Routine ComboJob();

  int comboHit_ = 0;
  Handle<Job> comboJob_;
  bool inited_ = false;
};

struct SkillComboEventArgs {
  int SkillId = 0;
  int ComboId = 0;
  int NextComboId = 0;
};

/// Follows an attack that plays one step of a chain of animations with each cast.
class SkillCombo : public Tracked {
 public:
  void SetParentChara(Handle<Character> chara) { parentChara_ = chara; }

  /// The skill whose chain is running, the step played last and the step that may play next; 0 for none.
  int SkillId() const { return chain_.SkillId; }
  int ComboId() const { return chain_.ComboId; }
  int NextComboId() const { return chain_.NextComboId; }
  int LastStartComboId() const { return lastStartComboId_; }

  /// Before a skill performs: picks a first step, unless its chain is under way.
  void InitCombo(const Skill& skill);
  /// A step plays. The chain is dropped unless the next follows within `time` seconds.
  void BeginCombo(const Skill& skill, int comboId, int nextId, float time);
  void EndCombo();
  void ResetStartComboId() { chain_.ComboId = chain_.NextComboId = 0; }

  /// A step has played in the current cast.
  bool Checked = false;
  Signal<const SkillComboEventArgs&> OnCombo;
  Signal<const SkillComboEventArgs&> OnComboEnd;
  Signal<const SkillComboEventArgs&> OnComboTimeOver;

 private:
  Routine ComboJob(float time);

  Handle<Character> parentChara_;
  SkillComboEventArgs chain_;
  int lastStartComboId_ = 0;
  Handle<Job> comboJob_;
};

}  // namespace tavu
