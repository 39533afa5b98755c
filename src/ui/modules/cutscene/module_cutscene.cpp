/*
 * Takes one dialogue from its claim to a delayed close. Mode events bring an id and a trigger: the
 * start step claims the module and broadcasts pre-enter, then the scenario step loads the lines
 * and opens the dialogue. GoNext and Skip move the line index and hand lines to the registered
 * executor. From the last line they reach End, which informs both partners, schedules the closing
 * broadcast and resets the state. Whether a cutscene plays is read from its id alone.
 */
#include "ui/modules/cutscene/module_cutscene.h"

#include <algorithm>

#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "shell/notify_mgr.h"
#include "shell/time_watcher.h"
#include "ui/events.h"

namespace tavu {
namespace {

constexpr char kCloseTimer[] = "Module_Cutscene_DelayComplete";
constexpr int kCloseDelayMs = 500;

bool Refuse(std::string_view reason) {
  LogError("====== TavuUN / Module / Cutscene ===> {}", reason);
  return false;
}

std::vector<Ref<scenario_config>> SampleLines() {
  constexpr int kLines = 6;
  constexpr int kFrameStyles = 3;
  std::vector<Ref<scenario_config>> lines;
  for (int index = 1; index <= kLines; ++index) {
    scenario_config& line = *lines.emplace_back(MakeRef<scenario_config>());
    line.cutscene_id = 1;
    line.index = index;
    line.frame_style = (index - 1) % kFrameStyles;
    line.speaker = "[name]";
    line.content = fmt::format("Sample line {}.", index);
  }
  return lines;
}

}  // namespace

TAVU_REFLECT(Module_Cutscene, Component, isEnable, isTest_);

void Module_Cutscene::OnCreated() {
  Singleton<Module_Cutscene>::Register(*this);
  ModeViews::Instance().OnStartCutscene.Add(this, &Module_Cutscene::OnStartCutscene);
  ModeViews::Instance().OnStartScenario.Add(this, &Module_Cutscene::OnStartScenario);
}

void Module_Cutscene::OnStartCutscene(int cutsceneID, Handle<ICutsceneTrigger> trigger) {
  if (RegistTrigger(trigger)) StartCutscene(cutsceneID);
}

void Module_Cutscene::OnStartScenario(int cutsceneID, Handle<ICutsceneTrigger> trigger) {
  // The campaign is paused by now, so a dialogue whose opening never came must still be played.
  if (!isPlaying()) OnStartCutscene(cutsceneID, trigger);
  // If the module is disabled, the trigger was stored above though nothing was claimed, and this
  // call completes it. A request for another cutscene while one plays is refused here by its id,
  // and the playing one goes on.
  StartScenario(cutsceneID);
}

bool Module_Cutscene::RegistTrigger(Handle<ICutsceneTrigger> trigger) {
  if (!trigger) return Refuse("trigger can not be null !!!");
  if (isPlaying() && trigger_) return Refuse("should not regist trigger again when Cutscene is playing!!!");
  trigger_ = trigger;
  return true;
}

void Module_Cutscene::RegistExcutor(Handle<ICutsceneExcutor> excutor) {
  if (!excutor) {
    Refuse("Excutor can not be null !!!");
  } else if (isPlaying() && excutor_) {
    Refuse("should not regist excutor again when Cutscene is playing!!!");
  } else {
    excutor_ = excutor;
  }
}

bool Module_Cutscene::StartCutscene(int cutsceneID) {
  if (!isEnable) return false;
  if (isPlaying()) return Refuse(fmt::format("Cutscene{} has started!!!", cutsceneID));
  // Left to its timer, the last cutscene's closing would take this one's panel with it.
  if (TimeWatcher::Instance().ContainKey(kCloseTimer)) {
    TimeWatcher::Instance().RemoveWatcher(kCloseTimer);
    // Removing the watcher also drops its broadcast, so the close is sent here by hand, before the
    // pre-enter of the new cutscene.
    NotifyMgr::Broadcast(Events::ModuleCutsceneStartOrEnd, false);
  }
  curCutsceneID_ = cutsceneID;
  NotifyMgr::Broadcast(Events::ModuleCutscenePreEnter, true);
  return true;
}

bool Module_Cutscene::StartScenario(int cutsceneID) {
  if (!isEnable) {
    if (trigger_) trigger_->Module_Cutscene_Complete();
    return false;
  }
  if (!isPlaying()) return Refuse("Should start cutscene first !!!");
  if (cutsceneID != curCutsceneID_) {
    return Refuse(fmt::format("cutsceneID is mismatching !!! cur cutsceneID: {}/ new cutsceneID: {}", curCutsceneID_,
                              cutsceneID));
  }
  LoadLines();
  if (scList_.empty()) {
    LogWarning("Cutscene {} has nothing to show", cutsceneID);
    // The claim has already been made by now, so a bare return would leave the module playing and
    // the trigger waiting.
    End();
    return false;
  }
  // Set before the broadcasts, so that a listener asking for the current line gets the first.
  // GetCurScenario subtracts 1 and would index at -1 with a 0 here.
  curScenarioIndex_ = 1;
  NotifyMgr::Broadcast(Events::ModuleCutsceneStartOrEnd, true);
  NotifyMgr::Broadcast(Events::ModuleCutscenePreEnter, false);
  return true;
}

void Module_Cutscene::LoadLines() {
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  cc_ = isTest_ ? MakeRef<cutscene_config>() : tables.dict_cutscene_config.Get(curCutsceneID_);
  if (!cc_) return;
  scList_ = isTest_ ? SampleLines() : tables.dict_scenario_config.FindAll(&scenario_config::cutscene_id, cc_->id);
  std::ranges::stable_sort(scList_, {}, [](const Ref<scenario_config>& line) { return line->index; });
}

void Module_Cutscene::GoNext() {
  if (scList_.empty()) return;
  if (CheckLastOne()) return End();
  ++curScenarioIndex_;
  if (excutor_) excutor_->Module_Cutscene_Show(GetCurScenario());
}

void Module_Cutscene::Skip() {
  if (scList_.empty()) return;
  if (CheckLastOne()) return End();
  const int shown = std::exchange(curScenarioIndex_, static_cast<int>(scList_.size()));
  if (excutor_) excutor_->Module_Cutscene_ShowMulti(std::span(scList_).subspan(shown));
}

void Module_Cutscene::End() {
  if (trigger_) trigger_->Module_Cutscene_Complete();
  if (excutor_) excutor_->Module_Cutscene_Complete();
  TimeWatcher::Instance().AddWatcher(
      kCloseTimer, kCloseDelayMs, false, [] { NotifyMgr::Broadcast(Events::ModuleCutsceneStartOrEnd, false); }, true);
  // Must come last, since it drops the handles used above. Until then isPlaying holds, and a
  // partner that starts another cutscene from its completion call is refused.
  OnReset();
}

void Module_Cutscene::OnReset() {
  curCutsceneID_ = kIdle;
  trigger_ = nullptr;
  excutor_ = nullptr;
  cc_ = nullptr;
  scList_.clear();
  curScenarioIndex_ = 0;
}

}  // namespace tavu
