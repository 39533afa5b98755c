#include "data/records/records.h"
#include "engine/core/routine.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/overhead_bars.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/modes/game_mode_sky_tower.h"
#include "game/modes/game_root.h"
#include "game/skills/behaviours/skill_behaviour.h"
#include "net/protocol_manager.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"
#include "shell/time_scale.h"
#include "ui/events.h"
#include "ui/features/battle/battle_panels.h"
#include "ui/features/battle/main/battle_main.h"
#include "ui/features/lobby/main_menu.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/guide/guide_views.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

constexpr Vec2 kCastBarHole{300, 60};
/// The bar is drawn above the point where it hangs.
constexpr Vec2 kCastBarRise{0, 30};
constexpr Vec2 kSkillButtonHole{100, 100};
constexpr Vec2 kFirstStepPosition{0, -177};
constexpr int kNoHand = 0;

/// The tower's first lesson: it borrows the guide's hole and text box to point at the boss's cast bar and then at a
/// skill button, with the bars around the fight hidden.
class SkyTowerGuide final : public ISkyTowerGuide, public Tracked {
 public:
  bool IsTest() const override {
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    return guide && guide->IsTest();
  }

  void Start(std::vector<Ref<guide_config>> steps) override {
    steps_ = std::move(steps);
    NotifyMgr::AddListener(Events::GameCharaBeginSing, this, &SkyTowerGuide::OnCharaBeginSingCallback);
    if (const Handle<GuideDesc> desc = Desc()) desc->onNextStep.Add(this, &SkyTowerGuide::OnClickGuideButton);
    JumpToMainMenu(UIEnum_MainMenu::Battle);
    NotifyMgr::AddListener(Events::U2uChangeMainMenu, this, &SkyTowerGuide::OnMainMenuChange);
    UIHub::HidePanel(UIPanelType::CommonTop);
    UIHub::HidePanel(UIPanelType::CommonBottom);
    if (const Ref<UIBinderBattleMain> battle = BattlePanel()) {
      battle->ShowLeftAndChat(false);
      battle->ShowSkillButtons(false);
    }
  }

  void End(int groupId) override {
    LetGo();
    if (const Handle<Module_Guide> guide = Module_Guide::Instance()) guide->LastCompleteGroupId = groupId;
    steps_.clear();
  }

 private:
  /// The bars and the battle screen's own menus come back, with no hint over them, and the fight runs on.
  void LetGo() {
    Job::Kill(job_);
    freeze_.Lift();
    NotifyMgr::RemoveListeners(Events::GameCharaBeginSing, this);
    NotifyMgr::RemoveListeners(Events::U2uChangeMainMenu, this);
    HideHints();
    if (const Handle<GuideDesc> desc = Desc()) desc->onNextStep.RemoveAll(this);
    UIHub::ShowPanel(UIPanelType::CommonTop);
    UIHub::ShowPanel(UIPanelType::CommonBottom);
    if (const Ref<UIBinderBattleMain> battle = BattlePanel()) {
      battle->ShowLeftAndChat(true);
      battle->ShowSkillButtons(true);
      battle->ShowSidesAndCombo(true);
    }
  }

  /// A player whom a page's way leads from the battle to another page of the main menu leaves the lesson: that page
  /// has its bars, and no hint of the lesson's lies over it holding the fight.
  void OnMainMenuChange(UIEnum_MainMenu tab) {
    if (tab != UIEnum_MainMenu::Battle) LetGo();
  }

  static Handle<GuideDesc> Desc() {
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    return guide ? guide->DescDialog() : nullptr;
  }
  static Ref<UIBinderBattleMain> BattlePanel() {
    return UIHub::GetFirstBinder<UIBinderBattleMain>(UIPanelType::BattleMain);
  }

  void OnCharaBeginSingCallback(const SkillBehaviourArgs& args) {
    const Ref<Character> caster = args.skillBehaviour ? args.skillBehaviour->Caster() : nullptr;
    if (caster && caster.As<Monster>() && !job_) job_ = Job::Make(GuideJob());
  }

  /// Freezes the fight under a hint on the boss's cast bar.
  Routine GuideJob() {
    co_await WaitSeconds(0.5f);
    // A dialog's dimmed screen would lie over the skill button the lesson leads to, and the lesson over the dialog's
    // own buttons: the lesson waits for the dialogs to close. Nor does it freeze the fight under the waiting screen: a
    // request that hears nothing gives up only as the game's clock runs, and the lesson's button lies under that
    // screen.
    co_await WaitUntil(
        [] { return !UIHub::IsOpen(UIPanelType::DialogBG) && ProtocolManager::blockOverlapCount(BlockType::UI) == 0; });
    // A floor decided meanwhile must not be frozen on its way out.
    const Handle<GameModeBase> floor = GameRoot::CurrentGameMode();
    const Ref<Player> player = ActorManager::Instance().player();
    if (!floor || !floor->GameStart() || floor->LevelCompleted() || !player || player->IsDead()) co_return;
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    Ref<Character> first;
    for (const Ref<Character>& monster : ActorManager::Instance().Monsters()) {
      if (!monster->IsDead()) {
        first = monster;
        break;
      }
    }
    if (!guide || steps_.empty() || !first || !first.As<Monster>()) co_return;
    freeze_.Set(0);
    const Handle<GuideHollow> hollow = guide->Hollow();
    // The bar hangs over the caster's head, in the world.
    const Handle<ISkillSingBar> bar = first->OwnerActor ? first->OwnerActor->SkillSingBar() : nullptr;
    const Vec3 barPosition = bar ? bar.As<Component>()->GetTransform().Position() : first->Position();
    hollow->SetInfo(guide->GetUIPositionFromWorld(barPosition) + kCastBarRise, kCastBarHole, kNoHand);
    guide->SetHollowActive(true);
    // Its text stands where no column of shortcuts leaves room on a phone; the fight is held, so none is wanted.
    if (const Ref<UIBinderBattleMain> battle = BattlePanel()) battle->ShowSidesAndCombo(false);
    const guide_config& step = *steps_.front();
    const Handle<GuideDesc> desc = guide->DescDialog();
    desc->Object().SetActive(true);
    desc->SetInfo(step.content, step.content_confirm, kFirstStepPosition, step.content_style, step.content_button);
    if (const Handle<gui::Image> mask = desc->MaskBG()) mask->Object().SetActive(false);
  }

  /// Points at the skill buttons once the first hint is read.
  void OnClickGuideButton() {
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    if (!guide || steps_.size() < 2) return;
    if (const Ref<UIBinderBattleMain> battle = BattlePanel()) battle->ShowSkillButtons(true);
    const guide_config& step = *steps_[1];
    guide->DescDialog()->SetInfo(step.content, step.content_confirm, Vec2(0), step.content_style, step.content_button);
    guide->Hollow()->SetInfo(guide->GetButtonPos("ItemSkillBattle", "Btn_Cast"), kSkillButtonHole, step.hand_positon);
    guide->SetHollowActive(true);
  }

  static void HideHints() {
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    if (!guide) return;
    if (const Handle<GuideDesc> desc = guide->DescDialog()) desc->HideAllUI();
    guide->SetHollowActive(false);
  }

  std::vector<Ref<guide_config>> steps_;
  Handle<Job> job_;
  /// Over the game speed, which the player may change meanwhile.
  TimeScaleOverride freeze_;
};

}  // namespace

void RegisterSkyTowerGuide() {
  static SkyTowerGuide guide;
  ISkyTowerGuide::current = &guide;
}

}  // namespace tavu
