/*
 * Plays effects, coins, hit flashes and fades on real actors and templates and checks that they
 * leave nothing behind. Effects run on pooled objects, so the tests keep a handle to the object
 * itself and see it switched off after the effect's own handle has emptied. Timed effects are
 * sampled by stepping the clock to points within and after their run.
 */
#include "engine/gui/canvas.h"
#include "engine/gui/image.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/world.h"
#include "game/actors/camera/camera_manager.h"
#include "game/actors/effects/effect_manager.h"
#include "game/actors/effects/effect_spawner.h"
#include "game/actors/effects/hit_effect.h"
#include "game/actors/effects/particle_handler.h"
#include "game/actors/effects/shader_gray_effect.h"
#include "game/actors/effects/shadow_on_ground.h"
#include "game/actors/effects/transparent_effect.h"
#include "game/events.h"
#include "game/skills/damage.h"
#include "shell/notify_mgr.h"
#include "shell/scene_pool.h"
#include "tests/game/actors/field_fixture.h"
#include "tests/support/engine/expected_error.h"

namespace tavu {
namespace {

// Lives outside the test because the lambda given to the spawner captures nothing and reads it
// from here.
bool fightCovered = false;

class EffectsTest : public FieldTest {
 protected:
  static Handle<SceneObject> LoopingTemplate() {
    const Handle<SceneObject> aura = SceneObject::CreateTemplate("Aura");
    const auto particles = aura->AddComponent<ParticleSystem>();
    // A looping system doesn't run out, so the effect lasts until it is removed.
    particles->loop = true;
    particles->rate = 30;
    return aura;
  }

  EffectManager& effects = EffectManager::Instance();
};

TEST_F(EffectsTest, OneShotEffectsReturnToTheirPoolsAndEmptyTheirHandles) {
  for (const char* name : {"Fx_Hit", "Fx_Skill_siwang_05", "Fx_UI_levelup", "Fx_Skill_worg_shunyi_01"}) {
    const Handle<EffectInstance> effect = effects.SpawnEffect(name, {1, 2, 3});
    // Taken while the effect is running, since its handle is empty once the effect has ended and
    // could no longer lead to the object.
    const Handle<SceneObject> object = &effect->Handler->Object();
    StepFrames(3);
    EXPECT_TRUE(object->ActiveSelf()) << name;
    StepSeconds(2);
    EXPECT_FALSE(effect || object->ActiveSelf()) << name;
  }
  // Has to exist before the call that reports the error. An unknown name must give an empty
  // handle.
  ExpectedError error("Particle object is null!");
  EXPECT_FALSE(effects.SpawnEffect("Fx_Missing", Vec3(0)));
  EXPECT_TRUE(effects.Effects().empty());
  EXPECT_TRUE(ParticleHandler::ParticleList().empty());
}

TEST_F(EffectsTest, ALoopingEffectStaysUntilRemovedSoftlyOrById) {
  const Handle<SceneObject> aura = LoopingTemplate();
  // The first makes the template's pool, which hands its first object out at once; the second grows it.
  const Handle<EffectInstance> soft = effects.SpawnEffect(aura, Vec3(0)), hard = effects.SpawnEffect(aura, Vec3(0));
  EXPECT_EQ(soft->EffState, EffectState::Playing);
  EXPECT_EQ(hard->EffState, EffectState::Playing);
  const Handle<SceneObject> fading = &soft->Handler->Object(), gone = &hard->Handler->Object();
  StepSeconds(3);
  effects.RemoveEffect(soft);
  effects.RemoveEffect(hard->Id());
  // Tells the two ways apart: removal by id has switched its object off by now, while the soft one
  // is still fading and is gone by 1.2 s.
  StepSeconds(0.7f);
  EXPECT_TRUE(fading->ActiveSelf());
  EXPECT_FALSE(gone->ActiveSelf());
  StepSeconds(0.5f);
  EXPECT_FALSE(fading->ActiveSelf());
}

TEST_F(EffectsTest, RemovalBySourceLeavesNoTimerForTheObjectsNextUse) {
  const Handle<SceneObject> skill = ScenePool::GetPooledObject("Fx_Hit"), buff = ScenePool::GetPooledObject("Fx_Hit");
  ParticleHandler::Play(skill, true)->Source = ParticleSourceType::Skill;
  ParticleHandler::Play(buff, true)->Source = ParticleSourceType::Buff;
  ParticleHandler::RemoveParticlesBySource(ParticleSourceType::Skill);
  EXPECT_TRUE(buff->ActiveSelf());
  // The rest of the test depends on getting the very object that was just removed.
  ASSERT_EQ(ScenePool::GetPooledObject("Fx_Hit"), skill);
  // Played with false this time, so it must outlast the 2 s. A timer left over from the first use
  // would switch it off in that time.
  ParticleHandler::Play(skill, false);
  StepSeconds(2);
  EXPECT_TRUE(skill->ActiveSelf());
}

TEST_F(EffectsTest, GoldAndDiamondsEachReachTheirOwnIcon) {
  Instantiate(LoadTemplate("CoinSpawners"));
  const Handle<SceneObject> hud = &gui::CreateScreenCanvas("Hud")->Object();
  gui::CreateRect("CoinTargetPoint", hud)->SetAnchoredPosition({-200, 500});
  gui::CreateRect("DiamondTargetPoint", hud)->SetAnchoredPosition({200, 500});
  std::map<UIEventType, int> arrivals;
  NotifyMgr::AddListener(Events::UIEventAnim, [&](UIEventType type) { ++arrivals[type]; });

  std::map<float, Handle<EffectSpawner>> byIconX;
  // The screen x of each icon follows from its anchor: 360 - 200 = 160 for gold and 360 + 200 =
  // 560 for diamonds. In the same way the height is 640 + 500 = 1140.
  for (const auto& [name, x] : {std::pair("GoldEffect", 160.0f), std::pair("DiamondEffect", 560.0f)}) {
    const auto spawner = byIconX[x] = World::Find(name)->GetComponent<EffectSpawner>();
    spawner->spawnMin = spawner->spawnMax = 3;
    spawner->Spawn({360, 500, 12}, 2);
  }
  StepSeconds(1.1f);
  for (const auto& [x, spawner] : byIconX) {
    EXPECT_THAT(EffectSpawner::gameCamera()->WorldToScreenPoint(spawner->TargetPosition()),
                IsNear(Vec3(x, 1140, 12), 1));
  }
  StepSeconds(3);
  // Three pieces, fixed by the equal bounds, times the 2 passed to Spawn.
  EXPECT_EQ(arrivals[UIEventType::GoldOnTarget], 6);
  EXPECT_EQ(arrivals[UIEventType::DiamondOnTarget], 6);
  EXPECT_EQ(byIconX[160]->Object().ChildCount(), 0);
}

// Gold flies over every layer: once a page or dialog covers the fight, what is on its way goes and none sets out.
TEST_F(EffectsTest, GoldGoesWhileTheFightIsCovered) {
  Instantiate(LoadTemplate("CoinSpawners"));
  const Handle<SceneObject> hud = &gui::CreateScreenCanvas("Hud")->Object();
  gui::CreateRect("CoinTargetPoint", hud)->SetAnchoredPosition({-200, 500});
  int arrivals = 0;
  NotifyMgr::AddListener(Events::UIEventAnim, [&](UIEventType type) { arrivals += type == UIEventType::GoldOnTarget; });
  const auto gold = World::Find("GoldEffect")->GetComponent<EffectSpawner>();
  gold->spawnMin = gold->spawnMax = 3;
  gold->spwanDuration = 0;  // all set out at once, so that some are surely on their way when the fight is covered
  EffectSpawner::fightCovered = [] { return fightCovered; };

  gold->Spawn({360, 500, 12}, 1);
  StepSeconds(0.1f);
  EXPECT_EQ(gold->Object().ChildCount(), 3) << "on their way";
  fightCovered = true;
  // Asked for while covered, so it must not set out, neither now nor once the fight is open again.
  // The exact count of 3 at the end would show it if it were merely put off.
  gold->Spawn({360, 500, 12}, 1);
  StepSeconds(4);
  EXPECT_EQ(arrivals, 0);
  EXPECT_EQ(gold->Object().ChildCount(), 0);

  fightCovered = false;
  gold->Spawn({360, 500, 12}, 1);
  StepSeconds(4);
  EXPECT_EQ(arrivals, 3);
  // The hook is static and would stay in place for the tests that follow.
  EffectSpawner::fightCovered = nullptr;
}

TEST_F(EffectsTest, ASecondHitRestartsTheFlashAndTheModelGetsItsColourBack) {
  const Handle<Actor> actor = Spawn(Vec3(0))->OwnerActor;
  // References to the live materials, so the checks below read the colour of the moment without
  // looking the model up again.
  const Material& skin = actor->ActorAnimator()->GetComponentInChildren<MeshRenderer>()->material;
  const Material& shadow = actor->Shadow()->GetComponentInChildren<MeshRenderer>()->material;
  const Color shadowColor = shadow.color;
  const auto damage = MakeRef<Damage>();
  actor->PlayHitEffect(damage);
  StepSeconds(0.13f);
  damage->DamageType = SkillDamageType::Water;
  actor->PlayHitEffect(damage);
  StepSeconds(0.13f);
  // By now 0.26 s have passed since the first hit but 0.13 s since the second. The skin is still
  // in the second hit's colour, so the flash was started afresh, and the shadow has kept its own.
  EXPECT_EQ(skin.color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(shadow.color, shadowColor);
  StepSeconds(0.13f);
  EXPECT_EQ(skin.color, Color::White());

  actor->PlayHitEffect(damage);
  // Released in the middle of a flash, the effect must give the colour back at once, with no frame
  // stepped.
  actor->hitEffect()->Release();
  EXPECT_EQ(skin.color, Color::White());
}

TEST_F(EffectsTest, ATranslucentPartKeepsItsAlphaThroughAFlash) {
  const Handle<Actor> actor = Spawn(Vec3(0))->OwnerActor;
  Material& skin = actor->ActorAnimator()->GetComponentInChildren<MeshRenderer>()->material;
  skin.color.a = 0.5f;
  const auto damage = MakeRef<Damage>();
  damage->DamageType = SkillDamageType::Water;
  actor->PlayHitEffect(damage);
  StepSeconds(0.1f);
  // The flash changes red, green and blue but keeps the 0.5 of alpha, during the flash as well as
  // after it.
  EXPECT_EQ(skin.color, (Color{0, 0, 1, 0.5f}));
  StepSeconds(0.2f);
  EXPECT_EQ(skin.color, Color::White().WithAlpha(0.5f));
}

TEST_F(EffectsTest, SceneryFadesWithTheDistanceAndShadowsStayOnTheGround) {
  const Handle<SceneObject> tree = Instantiate(LoadTemplate("Tree"), {2, 3, 4}, FromEuler({30, 0, 0}));
  const auto effect = tree->AddComponent<TransparentEffect>();
  const auto shadow = SceneObject::Create("shadow", tree)->AddComponent<ShadowOnGround>();
  StepFrames();
  effect->DoTransparent(1);
  EXPECT_EQ(tree->GetComponentInChildren<MeshRenderer>()->material.color.a, 0.5f);
  effect->Restore();
  EXPECT_EQ(tree->GetComponentInChildren<MeshRenderer>()->material.color.a, 1);
  // The tree stands at height 3 and is tilted by 30 degrees, yet the shadow keeps to its x and z
  // and lies just above the ground.
  EXPECT_THAT(shadow->GetTransform().Position(), IsNear(Vec3(2, 0.05f, 4), 1e-4f));
}

TEST_F(EffectsTest, AGreyOutKeepsFollowingItsCircle) {
  const Handle<gui::Image> image = SceneObject::Create("Map")->AddComponent<gui::Image>();
  const auto grey = image->Object().AddComponent<ShaderGrayEffect>();
  grey->radius = 0.3f;
  grey->centerX = 0.25f;
  StepFrames();
  EXPECT_TRUE(image->Grey());
  EXPECT_EQ(image->SparedCircle(), Vec3(0.25f, 0, 0.3f));
  // Changed after the first frames: the image must take over the new centre, so the circle has to
  // be passed on again while the component runs.
  grey->centerY = 0.75f;
  StepFrames();
  EXPECT_EQ(image->SparedCircle(), Vec3(0.25f, 0.75f, 0.3f));
}

}  // namespace
}  // namespace tavu
