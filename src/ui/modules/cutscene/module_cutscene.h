#pragma once

#include <span>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/singleton.h"
#include "game/modes/mode_views.h"

namespace tavu {

struct cutscene_config;
struct scenario_config;

/// The view that shows a cutscene's lines.
class ICutsceneExcutor {
 public:
  virtual void Module_Cutscene_Show(const Ref<scenario_config>& line) = 0;
  virtual void Module_Cutscene_ShowMulti(std::span<const Ref<scenario_config>> lines) = 0;
  virtual void Module_Cutscene_Complete() = 0;

 protected:
  ~ICutsceneExcutor() = default;
};

/// Plays the story's dialogues, one at a time. "Module_Cutscene_PreEnter" and "Module_Cutscene_StartOrEnd" (bool) tell
/// the interface to make way, to open the dialogue and to return.
class Module_Cutscene final : public Component {
  TAVU_REFLECTED(Module_Cutscene);

  /// Empty if there is none.
  static Handle<Module_Cutscene> Instance() { return Singleton<Module_Cutscene>::Registered(); }

  /// Neither partner can be replaced while a cutscene plays.
  bool RegistTrigger(Handle<ICutsceneTrigger> trigger);
  void RegistExcutor(Handle<ICutsceneExcutor> excutor);

  /// Claims the module, and hides the panels.
  bool StartCutscene(int cutsceneID);
  /// Opens the dialogue. A cutscene without a row or without lines is completed instead.
  bool StartScenario(int cutsceneID);
  /// On the last line, both end the cutscene.
  void GoNext();
  /// Shows all the remaining lines at once.
  void Skip();
  void OnReset();

  bool isPlaying() const { return curCutsceneID_ != kIdle; }
  bool CheckLastOne() const { return curScenarioIndex_ == std::ssize(scList_); }
  const Ref<cutscene_config>& GetCurCutscene() const { return cc_; }
  Ref<scenario_config> GetCurScenario() const { return scList_.empty() ? nullptr : scList_[curScenarioIndex_ - 1]; }

  /// False passes every cutscene over.
  bool isEnable = true;

 private:
  static constexpr int kIdle = -1;

  void OnCreated() override;
  void OnStartCutscene(int cutsceneID, Handle<ICutsceneTrigger> trigger);
  void OnStartScenario(int cutsceneID, Handle<ICutsceneTrigger> trigger);
  void LoadLines();
  void End();

  /// Plays sample lines in place of the tables'.
  bool isTest_ = false;
  Handle<ICutsceneTrigger> trigger_;
  Handle<ICutsceneExcutor> excutor_;
  Ref<cutscene_config> cc_;
  std::vector<Ref<scenario_config>> scList_;
  int curCutsceneID_ = kIdle;
  /// Counts from 1.
  int curScenarioIndex_ = 0;
};

}  // namespace tavu
