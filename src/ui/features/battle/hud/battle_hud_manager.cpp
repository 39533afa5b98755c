#include "ui/features/battle/hud/battle_hud_manager.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "data/prototype_storage.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/core/time.h"
#include "engine/gui/canvas.h"
#include "engine/gui/font.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/singleton.h"
#include "engine/scene/world.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/effects/effect_spawner.h"
#include "game/actors/overhead_bars.h"
#include "game/character/character.h"
#include "game/character/character_states.h"
#include "game/events.h"
#include "game/modes/game_root.h"
#include "game/skills/damage.h"
#include "game/skills/skill.h"
#include "game/skills/skill_asset.h"
#include "game/skills/skill_calculator.h"
#include "shell/notify_mgr.h"
#include "shell/scene_pool.h"
#include "ui/features/battle/battle_support.h"
#include "ui/features/battle/controls/banners.h"
#include "ui/features/battle/hud/counters.h"
#include "ui/features/battle/hud/float_number.h"
#include "ui/features/battle/hud/health_bars.h"
#include "ui/features/common/cells/cells.h"
#include "ui/features/common/helpers/field_player.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_hub.h"
#include "ui/framework/ui_linker.h"
#include "ui/modules/hud/change_tips.h"
#include "ui/modules/hud/notice_board.h"
#include "ui/modules/hud/notice_places.h"
#include "ui/modules/module_bubble.h"
#include "ui/widgets/ui_adapt_screen.h"

namespace tavu {
namespace {

constexpr std::string_view kFloatText = "FloatText";
constexpr std::pair<std::string_view, int> kPools[] = {{"Fx_UI_levelup", 1},   {"SkillSingBar", 2},
                                                       {"SkillPrepareBar", 1}, {kFloatText, 10},
                                                       {"HealthBarMulti", 5},  {"Fx_Gold", 15}};
constexpr int kGoldArrivalSound = 600302;
constexpr float kGoldRollDelay = 1;

Handle<EffectSpawner> FindSpawner(Handle<EffectSpawner>& cached, std::string_view name,
                                  std::string EffectSpawner::* sound = nullptr, int soundId = 0) {
  if (cached) return cached;
  if (const Handle<SceneObject> object = World::Find(name)) cached = object->GetComponent<EffectSpawner>();
  const Ref<sound_config> row = PrototypeStorage::Instance().dict_sound_config.Get(soundId);
  if (cached && sound && row) (*cached).*sound = row->audio;
  return cached;
}

Handle<UIFloatNumber> FloatTextAt(const Character& character) {
  const Handle<SceneObject> object = ScenePool::GetPooledObject(kFloatText);
  if (!object) return nullptr;
  object->GetTransform().SetPosition(character.Position());
  return object->GetComponent<UIFloatNumber>();
}

/// How long the interface's words and pictures are taken to stand where they were read, while no window opens, closes
/// or comes to rest over the fight: a whole read costs as much as a panel's frame, and the combo's count changes what
/// is drawn at each blow, while the bars and the shortcuts stay.
constexpr float kInterfaceReadSeconds = 5;

/// The passing notices and the waiting indicator, which the interface's read leaves out.
constexpr UIPanelType kPassing[] = {UIPanelType::Tip_ValsChange, UIPanelType::Tip_StrsChange, UIPanelType::Waiting};

/// The windows shown now, by their objects, and whether each has come to rest and shows all of itself: one may close as
/// another opens, and one that opens grows to its size. A window that a dialog's dimmed screen lay over brings back
/// what it hid under it once the dialog has faded out, which has left the hub's windows as it began to close.
const std::vector<std::pair<int, bool>>& Windows() {
  static std::vector<std::pair<int, bool>> windows;
  windows.clear();
  for (const auto& [id, holder] : UILinker::uiHolderDict()) {
    if (!holder || holder->isEmbed() || holder->IsInThePool() || !holder->Object().ActiveInHierarchy()) continue;
    if (std::ranges::count(kPassing, holder->typeID) > 0) continue;
    windows.emplace_back(holder->Object().Id(), holder->animState() == UIStateType::None && !holder->CornersCovered());
  }
  return windows;
}

/// The interface as last read: its words and pictures, dimmed or not, in the screen's pixels, y up, and the window
/// that shows each, 0 outside the windows; when, on a screen of what size, and with which windows shown.
struct InterfaceRead {
  std::vector<Rect> drawn;
  std::vector<int> window;
  std::optional<float> at;
  Vec2 on{0};
  std::vector<std::pair<int, bool>> windows;
};
InterfaceRead lastRead;

/// The screen's canvas, in its units from its middle, as the interface was last read.
Rect readArea;

/// A rectangle of the screen's canvas in the screen's pixels, y up.
Rect InPixels(const Rect& canvas) {
  const Vec2 scale = screen::Size() / readArea.Size();
  return {(canvas.min - readArea.min) * scale, (canvas.max - readArea.min) * scale};
}

/// The interface's words and pictures, dimmed or not, in the screen's pixels, y up.
const std::vector<Rect>& InterfaceDrawn() {
  std::vector<Rect>& drawn = lastRead.drawn;
  const Vec2 pixels = screen::Size();
  const float now = Time::Now();
  const std::vector<std::pair<int, bool>>& windows = Windows();
  // A screen with nothing on it yet, before the battle's panel is up, is read again each time.
  if (lastRead.at && !drawn.empty() && now >= *lastRead.at && now - *lastRead.at < kInterfaceReadSeconds &&
      lastRead.on == pixels && lastRead.windows == windows) {
    return drawn;
  }
  drawn.clear();
  lastRead.window.clear();
  // From the canvas's middle, in its units.
  const NoticePlaces::Screen& screen = NoticePlaces::Read();
  if (screen.area.IsEmpty()) return drawn;
  lastRead.at = now;
  lastRead.on = pixels;
  lastRead.windows.assign(windows.begin(), windows.end());
  readArea = screen.area;
  // Texts over the fight lie beneath the whole interface: what a window dims, or lets notices pass over, still hides
  // a number under it.
  for (const NoticePlaces::Writing& writing : screen.writing) {
    drawn.push_back(InPixels(writing.ink));
    lastRead.window.push_back(writing.window);
  }
  return drawn;
}

/// The passing notices that stand now, the boxes of what was gained, the strips and the lines of what was unlocked, in
/// the screen's pixels, y up. The interface's read leaves them out, as they move to keep clear of it, but they lie
/// over the fight as the rest of it does. None before the interface has been read.
const std::vector<Rect>& NoticesStanding() {
  static std::vector<Rect> notices;
  notices.clear();
  if (readArea.IsEmpty()) return notices;
  const auto standing = [&](const NoticePlaces::Movable& place) {
    if (!place.Shown()) return;
    const Rect rest = place.Rest();
    const Vec2 moved = place.Moved();
    notices.push_back(InPixels({rest.min + moved, rest.max + moved}));
  };
  for (const Handle<UIHolder>& holder : UIHub::GetHolders(UIPanelType::Tip_ValsChange)) {
    if (const Ref<UIBinderTipValsChange> tip = holder->GetBinder<UIBinderTipValsChange>()) standing(tip->place);
  }
  for (const Handle<UIHolder>& holder : UIHub::GetHolders(UIPanelType::Tip_StrsChange)) {
    if (const Ref<UIBinderTipStrsChange> tip = holder->GetBinder<UIBinderTipStrsChange>()) standing(tip->place);
  }
  if (const Handle<UIHudText_CacheTwo> board = Singleton<UIHudText_CacheTwo>::Registered()) {
    for (const SceneObject* line : board->Object().ChildList()) {
      const Handle<HudNotifyer> notice = line->GetComponent<HudNotifyer>();
      if (notice && !notice->isComplete() && line->ActiveInHierarchy()) {
        notices.push_back(InPixels(NoticePlaces::OnScreen(*line)));
      }
    }
  }
  return notices;
}

/// Adds where the stage's banner, the arenas' count-down or the boss's banner stands while it shows, on the screen's
/// canvas from its lower left corner, y up: it crosses the middle of the screen over the fight, and slides or grows in
/// after the interface was read.
void AddBanners(std::vector<Rect>& drawn) {
  const Handle<UIAsset> asset = UIAsset::Instance();
  if (!asset) return;
  const Rect area = NoticePlaces::OnScreen(asset->Object());
  const auto add = [&](const Handle<SceneObject>& banner) {
    if (!banner || !banner->ActiveInHierarchy()) return;
    const Rect rect = NoticePlaces::OnScreen(*banner);
    drawn.push_back({rect.min - area.min, rect.max - area.min});
  };
  if (const Handle<StageFlagNew> stage = Singleton<StageFlagNew>::Registered(); stage && stage->Showing()) {
    add(stage->container);
    add(stage->countDonwContainer);
  }
  if (const Handle<BossFlag> boss = Singleton<BossFlag>::Registered(); boss && boss->Showing()) add(boss->gameObj);
}

/// In the screen's pixels: a banner that has moved or grown by less stands where it stood.
constexpr float kBannerStill = 1;
/// In the screen's pixels: how far a speaker may carry its bubble before the numbers are looked at against it again.
/// Less than the room they keep from its paper, so that a bubble carried onto a number placed beside it never reaches
/// its figures.
constexpr float kPaperCarried = 2;

/// The same in the screen's pixels, y up.
void AddBannersInPixels(std::vector<Rect>& drawn) {
  const Handle<UIAdaptScreen> adapt = UIAdaptScreen::Instance();
  if (!adapt || adapt->GetScaleValue() <= 0) return;
  const std::size_t first = drawn.size();
  AddBanners(drawn);
  const float units = adapt->GetScaleValue();
  for (std::size_t i = first; i < drawn.size(); ++i) drawn[i] = {drawn[i].min / units, drawn[i].max / units};
}

/// In the canvas's units: the room a text keeps from a bubble's paper. Right against it, a number's last figure read as
/// on the paper's rim.
constexpr float kPaperRim = 6;

/// Where the bubbles showing or to speak within so many seconds stand or are to stand, with the room a text keeps from
/// them, in the screen's pixels, y up.
void AddPapers(float seconds, std::vector<Rect>& drawn) {
  // The bubbles stand in the canvas's units from the screen's lower left corner.
  const Handle<UIAdaptScreen> adapt = UIAdaptScreen::Instance();
  const Handle<Module_Bubble> bubbles = Module_Bubble::Instance();
  if (!adapt || !bubbles || adapt->GetScaleValue() <= 0) return;
  const float units = adapt->GetScaleValue();
  const Vec2 rim(kPaperRim);
  for (const Rect& paper : bubbles->Papers(seconds))
    drawn.push_back({(paper.min - rim) / units, (paper.max + rim) / units});
}

/// The clip the combo counter comes up with at each hit.
constexpr std::string_view kComboClip = "Combo";
/// How many figures of the count the counter's letters are measured at: a run of the player's hits seldom reaches 100.
constexpr int kComboFigures = 2;

/// Where the combo counter's letters stand on the screen's canvas, y up: its count, at least as wide as so many
/// figures, and its word, as large as its clip draws them as it comes up. Its box is mostly empty around them.
Rect ComboLetters(const UICombo& combo) {
  Rect letters{Vec2(1e9f), Vec2(-1e9f)};
  for (const Handle<gui::Text>& label : combo.GetComponentsInChildren<gui::Text>()) {
    const Rect box = label->GetRect().LocalRect();
    if (box.Width() <= 0 || box.Height() <= 0) continue;
    Rect local = NoticePlaces::Letters(*label);
    if (label == combo.comboText) {
      float widest = 0;
      for (char32_t figure = U'0'; figure <= U'9'; ++figure) {
        widest = std::max(widest, gui::font::Advance(figure, label->Bold(), label->GetTypeface()));
      }
      // Widened as the label aligns its letters.
      const float more = std::max(0.0f, widest * static_cast<float>(label->FontSize() * kComboFigures) - local.Width());
      const float across = static_cast<float>(static_cast<int>(label->Alignment()) % 3) / 2;
      local = {{local.min.x - more * across, local.min.y}, {local.max.x + more * (1 - across), local.max.y}};
    }
    const Rect onCanvas = NoticePlaces::OnScreen(label->Object());
    const Vec2 units = onCanvas.Size() / box.Size();
    letters = {glm::min(letters.min, onCanvas.min + (local.min - box.min) * units),
               glm::max(letters.max, onCanvas.min + (local.max - box.min) * units)};
  }
  if (letters.min.x > letters.max.x) return {};
  // Its clip scales the counter about its middle; read at its present scale.
  float largest = 1;
  if (const Handle<Animator> animator = combo.GetComponent<Animator>()) {
    if (const Ref<const AnimationClip> clip = animator->FindClip(kComboClip)) {
      const auto scale = std::ranges::find(clip->channels, ClipProperty::Scale, &ClipChannel::property);
      if (scale != clip->channels.end()) {
        for (const glm::vec4& value : scale->values) largest = std::max(largest, value.y);
      }
    }
  }
  const float now = combo.GetTransform().LocalScale().y;
  if (now <= 0) return letters;
  const Rect counter = NoticePlaces::OnScreen(combo.Object());
  const Vec2 middle = counter.Center();
  const float grown = largest / now;
  return {middle + (letters.min - middle) * grown, middle + (letters.max - middle) * grown};
}

/// Adds where the combo counter's letters stand while its panel shows, even before the run has begun: they come up at
/// the player's next hit, over whatever rises there. In the screen's pixels, y up.
void AddComboCounter(std::vector<Rect>& drawn) {
  const Handle<UICombo> combo = Singleton<UICombo>::Registered();
  if (readArea.IsEmpty() || !combo || !combo->Object().ActiveInHierarchy()) return;
  if (const Rect letters = ComboLetters(*combo); !letters.IsEmpty()) drawn.push_back(InPixels(letters));
}

/// Adds where the combo counter's letters come up while the fight is in view, on the screen's canvas, for the notices.
void AddComboComingUp(std::vector<Rect>& drawn) {
  const Handle<UICombo> combo = Singleton<UICombo>::Registered();
  if (!combo || !combo->Object().ActiveInHierarchy() || !BattleInView()) return;
  if (const Rect letters = ComboLetters(*combo); !letters.IsEmpty()) drawn.push_back(letters);
}

/// The share of the screen's width, on either side, within which the interface's pictures and words make up the side
/// columns of shortcuts.
constexpr float kSideColumnsShare = 0.2f;
/// In the canvas's units, about two spaces of a caption: how much farther than a space a skill's name keeps from what
/// the side columns show, across.
constexpr float kSideColumnRoom = 20;

/// What the interface shows in the screen's side columns, in the screen's pixels, y up.
const std::vector<Rect>& SideColumns() {
  static std::vector<Rect> columns;
  columns.clear();
  const float width = screen::Size().x;
  for (const Rect& rect : InterfaceDrawn()) {
    if (rect.max.x <= width * kSideColumnsShare || rect.min.x >= width * (1 - kSideColumnsShare)) {
      columns.push_back(rect);
    }
  }
  return columns;
}

/// How far from a number a fighter's bars may stand and still be in the way of its spread and of its letters stacked.
constexpr float kBarsReach = 6;

/// Adds where the canvas of a bar over a fighter stands on the screen, in pixels, y up, if it is shown.
void AddBar(const Camera& camera, Handle<Component> bar, std::vector<Rect>& drawn) {
  const Handle<gui::Canvas> canvas = bar ? bar->GetComponentInChildren<gui::Canvas>() : nullptr;
  if (!canvas || !canvas->Object().ActiveInHierarchy()) return;
  const gui::RectTransform* rect = gui::RectTransform::Of(canvas->Object());
  if (!rect) return;
  Rect onScreen{Vec2(1e9f), Vec2(-1e9f)};
  for (const Vec3& corner : rect->WorldCorners()) {
    const Vec2 point(camera.WorldToScreenPoint(corner));
    onScreen = {glm::min(onScreen.min, point), glm::max(onScreen.max, point)};
  }
  // A boss's count of sections left stands beside or over an end: "75" stood right against it and read as "75x2".
  if (const Handle<UIHealthBarMulti> health = bar.As<UIHealthBarMulti>()) {
    if (const std::optional<Rect> count = health->CountDrawn(camera)) {
      onScreen = {glm::min(onScreen.min, count->min), glm::max(onScreen.max, count->max)};
    }
  }
  drawn.push_back(onScreen);
}

/// Calls `each(character, bar)` for the bars that a fighter has taken, shown or not: health, cast and preparation.
template <class Each>
void ForEachBarOf(const Character& character, Each each) {
  if (!character.OwnerActor) return;
  Actor& actor = *character.OwnerActor;
  if (actor.HasHealthBarAttached()) each(character, actor.HealthBar().As<Component>());
  each(character, actor.TakenSkillSingBar().As<Component>());
  each(character, actor.TakenSkillPrepareBar().As<Component>());
}

/// The same for every fighter's bars.
template <class Each>
void ForEachBar(Each each) {
  for (const auto& kind : ActorManager::Instance().Charas()) {
    for (const Ref<Character>& character : kind.second) {
      if (character) ForEachBarOf(*character, each);
    }
  }
}

/// How far a fighter may carry its bars, in metres, before the numbers near them look again whether they would come
/// within a space of them: about a space's width beside a number at the hero's depth. They look each half of it, and
/// take the bars wider by all of it on either side, so that a number placed a space beside one keeps that space while
/// its fighter walks on.
constexpr float kBarCarried = 0.1f;

/// Adds where a fighter's bar stands on the screen, in pixels, y up, wider by as far as its fighter may carry it before
/// the numbers look again; and returns by how much, none where it adds nothing.
float AddBarCarried(const Camera& camera, const Character& character, Handle<Component> bar, std::vector<Rect>& drawn) {
  const std::size_t added = drawn.size();
  AddBar(camera, bar, drawn);
  if (drawn.size() == added) return 0;
  const Vec3 feet = character.Position();
  const float carried =
      kBarCarried * glm::length(Vec2(camera.WorldToScreenPoint(feet + camera.GetTransform().Right())) -
                                Vec2(camera.WorldToScreenPoint(feet)));
  drawn.back().min.x -= carried;
  drawn.back().max.x += carried;
  return carried;
}

/// Adds where the bars over the fighters near a point stand on the screen, in pixels, y up, as their fighters may
/// carry them: a number on one hides how the fight goes, a big one's count, or the skill a fighter is casting or
/// readying and how soon it comes.
void AddBarsNear(Vec3 at, std::vector<Rect>& drawn) {
  const Handle<Camera> camera = Camera::Main();
  if (!camera) return;
  ForEachBar([&](const Character& character, Handle<Component> bar) {
    if (glm::distance(character.Position(), at) <= kBarsReach) AddBarCarried(*camera, character, bar, drawn);
  });
}

/// In the canvas's units: a skill's name right against another fighter's bar reads as that fighter's, as "Gore" resting
/// on the hero's health bar did.
constexpr float kNameOffBars = 8;

/// Adds where the bars of the fighters near a skill's name but its caster stand on the screen, in pixels, y up, wider
/// and higher by the room the name keeps from them. Its caster's own stand under its rise.
void AddBarsBesideName(const UIFloatNumber& name, std::vector<Rect>& drawn) {
  const Handle<Camera> camera = Camera::Main();
  const Handle<UIAdaptScreen> adapt = UIAdaptScreen::Instance();
  if (!camera || !adapt || adapt->GetScaleValue() <= 0) return;
  const Vec2 room(kNameOffBars / adapt->GetScaleValue());
  const Vec3 at = name.GetTransform().Position();
  ForEachBar([&](const Character& character, Handle<Component> bar) {
    if (character.OwnerActor->Object().Id() == name.CasterId() || glm::distance(character.Position(), at) > kBarsReach)
      return;
    const std::size_t added = drawn.size();
    AddBar(*camera, bar, drawn);
    if (drawn.size() == added) return;
    drawn.back().min -= room;
    drawn.back().max += room;
  });
}

/// A bar by its object and its fighter's: pooled bars pass from one fighter to another.
using BarId = std::pair<int, int>;

/// The bars shown now over the fighters, in the fighters' order: a health bar shows once a blow has been dealt, after
/// its number is up, and a cast or a preparation bar as a skill begins.
const std::vector<BarId>& BarsShown() {
  static std::vector<BarId> shown;
  shown.clear();
  ForEachBar([&](const Character& character, Handle<Component> bar) {
    if (bar && bar->Object().ActiveInHierarchy())
      shown.emplace_back(bar->Object().Id(), character.OwnerActor->Object().Id());
  });
  return shown;
}

/// Adds where the bars that show now but didn't in `seen` stand on the screen, in pixels, y up, with where their
/// fighters stand.
void AddBarsCome(const Camera& camera, const std::vector<BarId>& seen, std::vector<std::pair<Vec3, Rect>>& bars) {
  static std::vector<BarId> before;
  static std::vector<Rect> drawn;
  before.assign(seen.begin(), seen.end());
  std::ranges::sort(before);
  ForEachBar([&](const Character& character, Handle<Component> bar) {
    if (!bar || std::ranges::binary_search(before, BarId{bar->Object().Id(), character.OwnerActor->Object().Id()})) {
      return;
    }
    drawn.clear();
    AddBar(camera, bar, drawn);
    for (const Rect& rect : drawn) bars.emplace_back(character.Position(), rect);
  });
}

/// Where the hero stands, if it is in the fight.
std::optional<Vec3> HeroAt() {
  const Ref<Character> hero = PlayerInBattle();
  return hero && hero->OwnerActor ? std::optional(hero->Position()) : std::nullopt;
}

/// Adds where the hero's bars stand on the screen, in pixels, y up, with where the hero stands: numbers over the
/// hero's side rise through their height, so they stand beside them, and the hero walks.
void AddHeroBars(const Camera& camera, std::vector<std::pair<Vec3, Rect>>& bars) {
  const Ref<Character> hero = PlayerInBattle();
  if (!hero) return;
  static std::vector<Rect> drawn;
  drawn.clear();
  ForEachBarOf(
      *hero, [&](const Character& character, Handle<Component> bar) { AddBarCarried(camera, character, bar, drawn); });
  for (const Rect& rect : drawn) bars.emplace_back(hero->Position(), rect);
}

/// A bar over a fighter on the screen, in pixels, y up, where it stands now as its fighter may carry it and where it
/// stood itself when its fighter was last looked at, with where the fighter stands.
struct BarWalked {
  Vec3 fighter;
  std::pair<Rect, Rect> drawn;
};

/// Adds the bars of the other fighters near the numbers among `texts` placed clear that their fighters have carried a
/// little since `seen`, which then holds where those stand. Only those near such a number are looked at: in a crowded
/// fight most walk far from any, and most numbers stand where something covers them anyway.
void AddBarsWalked(const Camera& camera, const std::vector<Handle<UIFloatNumber>>& texts,
                   std::vector<std::pair<int, Vec3>>& seen, std::vector<BarWalked>& walked) {
  static std::vector<Vec3> numbers;
  numbers.clear();
  for (const Handle<UIFloatNumber>& text : texts) {
    if (!text->ShowsSkillName() && text->PlacedClear()) numbers.push_back(text->GetTransform().Position());
  }
  if (numbers.empty()) {
    seen.clear();
    return;
  }
  static std::vector<std::pair<int, Vec3>> now;
  static std::vector<Rect> drawn;
  now.clear();
  std::ranges::sort(seen, {}, &std::pair<int, Vec3>::first);
  const Ref<Character> hero = PlayerInBattle();
  for (const auto& kind : ActorManager::Instance().Charas()) {
    for (const Ref<Character>& character : kind.second) {
      if (!character || !character->OwnerActor || character == hero) continue;
      const Vec3 at = character->Position();
      if (std::ranges::none_of(numbers, [&](Vec3 number) { return glm::distance(at, number) <= kBarsReach; })) continue;
      const int id = character->OwnerActor->Object().Id();
      const auto was = std::ranges::lower_bound(seen, id, {}, &std::pair<int, Vec3>::first);
      const bool known = was != seen.end() && was->first == id;
      if (known && glm::distance(at, was->second) < kBarCarried / 2) {
        now.push_back(*was);
        continue;
      }
      now.emplace_back(id, at);
      // Come within reach: far from the numbers' letters yet.
      if (!known) continue;
      // The bars follow their fighter across the screen.
      const Vec2 back = Vec2(camera.WorldToScreenPoint(was->second)) - Vec2(camera.WorldToScreenPoint(at));
      // Where it stood, the bar itself: a number placed clear of it as carried stood beside that by the carry, and
      // meets the carried one there only by rounding, or as the screen's perspective moves the bar and its fighter's
      // feet by a little more or less than one another.
      ForEachBarOf(*character, [&](const Character& fighter, Handle<Component> bar) {
        drawn.clear();
        const float carried = AddBarCarried(camera, fighter, bar, drawn);
        for (const Rect& rect : drawn) {
          const Vec2 bare(carried, 0);
          walked.push_back({at, {rect, {rect.min + back + bare, rect.max + back - bare}}});
        }
      });
    }
  }
  seen.assign(now.begin(), now.end());
}

/// What a number put up at `at` and rising over the fight for so many seconds would run into on the screen: the bars
/// over the fighters near it and the speech bubbles showing or to speak meanwhile, which move with the fight, and what
/// the interface writes and shows, such as the shortcuts' words, and the notices passing over it, which stand still on
/// the screen. In the screen's pixels, y up.
struct Drawn {
  std::span<const Rect> moving, still;
};
Drawn DrawnOverTheFight(Vec3 at, float seconds) {
  static std::vector<Rect> drawn;
  drawn.clear();
  AddBarsNear(at, drawn);
  AddPapers(seconds, drawn);
  const std::size_t moving = drawn.size();
  const std::vector<Rect>& interface = InterfaceDrawn();
  drawn.insert(drawn.end(), interface.begin(), interface.end());
  const std::vector<Rect>& notices = NoticesStanding();
  drawn.insert(drawn.end(), notices.begin(), notices.end());
  AddBannersInPixels(drawn);
  return {std::span<const Rect>(drawn).first(moving), std::span<const Rect>(drawn).subspan(moving)};
}

/// The number being placed: it is not yet where the bubbles would keep clear of it.
const UIFloatNumber* placing = nullptr;

/// Adds where the bars over the fighters stand, which the speech bubbles keep clear of, and the banners, which they
/// never stand under, on the screen's canvas, y up.
void AddBarsForBubbles(std::vector<Rect>& drawn, std::vector<Rect>& never) {
  AddBanners(never);
  const Handle<UIAdaptScreen> adapt = UIAdaptScreen::Instance();
  const Handle<Camera> camera = Camera::Main();
  if (!adapt || adapt->GetScaleValue() <= 0 || !camera) return;
  static std::vector<Rect> pixels;
  pixels.clear();
  ForEachBar([&](const Character&, Handle<Component> bar) { AddBar(*camera, bar, pixels); });
  const float units = adapt->GetScaleValue();
  for (const Rect& rect : pixels) drawn.push_back({rect.min * units, rect.max * units});
}

/// Adds where the numbers that found no clear place, as beside a bubble wider than their spread, will stand as they
/// rise, which the speech bubbles keep clear of where they have room. One placed clear steps off a bubble that comes
/// over it itself. Without the paper's room: a number right against a paper needn't push it on. On the screen's
/// canvas, y up.
void AddNumbersForBubbles(std::vector<Rect>& drawn) {
  const Handle<UIAdaptScreen> adapt = UIAdaptScreen::Instance();
  const Handle<Camera> camera = Camera::Main();
  if (!adapt || adapt->GetScaleValue() <= 0 || !camera) return;
  const float units = adapt->GetScaleValue();
  const Vec2 room(Module_Bubble::kPaperRoom);
  for (const Handle<UIFloatNumber>& text : BattleHUDManager::Instance().ShownTexts()) {
    if (!text || text.Get() == placing || text->PlacedClear()) continue;
    if (const std::optional<Rect> rise = text->RiseOnScreen(*camera)) {
      const Rect shrunk{rise->min * units + room, rise->max * units - room};
      if (shrunk.min.x < shrunk.max.x && shrunk.min.y < shrunk.max.y) drawn.push_back(shrunk);
    }
  }
}

/// Places a number put up or rising, off the texts `shown` and what is drawn over the fight.
void PlaceNumber(UIFloatNumber& number, const std::vector<Handle<UIFloatNumber>>& shown) {
  placing = &number;
  const auto [moving, still] = DrawnOverTheFight(number.GetTransform().Position(), number.SecondsLeftInSight());
  placing = nullptr;
  number.StepAsideFrom(shown, moving, still);
}

}  // namespace

BattleHUDManager& BattleHUDManager::Instance() {
  static BattleHUDManager manager;
  return manager;
}

Handle<EffectSpawner> BattleHUDManager::GoldEffect() {
  static Handle<EffectSpawner> spawner;
  return FindSpawner(spawner, "GoldEffect", &EffectSpawner::audioevent, kGoldArrivalSound);
}

Handle<EffectSpawner> BattleHUDManager::ExpEffect() {
  static Handle<EffectSpawner> spawner;
  return FindSpawner(spawner, "ExpEffect");
}

Handle<EffectSpawner> BattleHUDManager::DiamondEffect() {
  static Handle<EffectSpawner> spawner;
  return FindSpawner(spawner, "DiamondEffect", &EffectSpawner::audioevent_start, UISound::kDiamondStart);
}

void BattleHUDManager::PreloadAssets() {
  for (const auto& [name, size] : kPools) ScenePool::Preload(name, size);
}

void BattleHUDManager::Init() {
  Release();
  SkillCalculator::Instance().OnResult.Add(this, &BattleHUDManager::OnResultCallback);
  ActorManager::Instance().OnCharacterKilled.Add(this, &BattleHUDManager::OnCharacterKilledCallback);
  NotifyMgr::AddListener(Events::GameCharacterDoCastSkill, this, &BattleHUDManager::OnCharacterCastSkillCallback);
  // The coins fly over every layer, so over a page or a dialog they would cross what the player opened.
  EffectSpawner::fightCovered = [] { return !BattleInView(); };
  Module_Bubble::keepClearOf = AddBarsForBubbles;
  Module_Bubble::keepOffWhereRoom = AddNumbersForBubbles;
  NoticePlaces::addComingUp = AddComboComingUp;
}

void BattleHUDManager::Release() {
  SkillCalculator::Instance().OnResult.RemoveAll(this);
  if (const Handle<ActorManager> actors = ActorManager::instance()) actors->OnCharacterKilled.RemoveAll(this);
  NotifyMgr::RemoveListeners(this);
  EffectSpawner::fightCovered = nullptr;
  Module_Bubble::keepClearOf = nullptr;
  Module_Bubble::keepOffWhereRoom = nullptr;
  NoticePlaces::addComingUp = nullptr;
}

void BattleHUDManager::SpawnDamageText(const Ref<Damage>& damage, SkillResultType type,
                                       const Ref<Character>& character) {
  if (!character || !character->OwnerActor) return;
  // A blow that takes or gives nothing, as a bleeding whose fighter has gone still strikes, is no number to read.
  if (type == SkillResultType::Hit && !(damage && damage->DamageValue > 0)) return;
  const Handle<UIFloatNumber> text = FloatTextAt(*character);
  if (!text) return;
  text->Perform(*character, type, damage);
  if (!text->InSight()) return;
  KeepIfUnplaced(text);
  PlaceNumber(*text, shownTexts_);
  Remember(text);
}

void BattleHUDManager::SpwanSkillText(const Skill& skill) {
  const Handle<UIFloatNumber> text = FloatTextAt(*skill.Caster());
  if (!text) return;
  text->PerformCastSkill(*skill.Caster(), skill);
  KeepIfUnplaced(text);
  PlaceName(*text);
}

void BattleHUDManager::KeepIfUnplaced(const Handle<UIFloatNumber>& text) {
  if (Camera::Main()) return;
  // A page may lie over the fight for long, while blows go on.
  std::erase_if(unplaced_, [](const Handle<UIFloatNumber>& kept) { return !kept || !kept->InSight(); });
  unplaced_.push_back(text);
}

const std::vector<Rect>& BattleHUDManager::SideColumnsDrawn() { return SideColumns(); }

void BattleHUDManager::BarsDrawn(Handle<Component> except, std::vector<Rect>& drawn) {
  const Handle<Camera> camera = Camera::Main();
  if (!camera) return;
  ForEachBar([&](const Character&, Handle<Component> bar) {
    if (bar != except) AddBar(*camera, bar, drawn);
  });
}

Rect BattleHUDManager::ComboCounterDrawn() {
  static std::vector<Rect> drawn;
  drawn.clear();
  AddComboCounter(drawn);
  return drawn.empty() ? Rect{} : drawn.front();
}

void BattleHUDManager::PlaceName(UIFloatNumber& name, std::span<const Rect> stillBefore) {
  // Aside or a little higher or lower, off the interface, the notices, the bubbles and the other fighters' bars where
  // its reach leaves room, then over the texts it would meet, while that keeps it off them too. Its own caster's bars
  // it passes over: they stand under its rise.
  static std::vector<Rect> drawn;
  drawn.clear();
  AddPapers(name.SecondsLeftInSight(), drawn);
  AddBarsBesideName(name, drawn);
  // The bubbles and the bars move with the fight, as the name does.
  const std::size_t moving = drawn.size();
  const std::vector<Rect>& interface = InterfaceDrawn();
  drawn.insert(drawn.end(), interface.begin(), interface.end());
  // A space from the side column's buttons, level with a caption, "Gore" read as "QuickGore": a name keeps farther
  // from what the side columns show.
  const float width = screen::Size().x;
  const float room = readArea.IsEmpty() ? 0 : kSideColumnRoom * width / readArea.Size().x;
  for (std::size_t i = moving; i < drawn.size(); ++i) {
    Rect& rect = drawn[i];
    if (rect.max.x <= width * kSideColumnsShare) rect.max.x += room;
    if (rect.min.x >= width * (1 - kSideColumnsShare)) rect.min.x -= room;
  }
  // And as far from the combo counter's words, which it is hidden against once carried within a space of them: placed
  // a bare space off them, "Gore" stood held beside "COMBO" and read with it.
  if (const std::size_t counter = drawn.size(); AddComboCounter(drawn), drawn.size() > counter) {
    drawn.back().min.x -= room;
    drawn.back().max.x += room;
  }
  const std::vector<Rect>& notices = NoticesStanding();
  drawn.insert(drawn.end(), notices.begin(), notices.end());
  AddBannersInPixels(drawn);
  // What it was kept off before, once: placed again and again, it would gather them.
  const std::size_t now = drawn.size();
  for (const Rect& before : stillBefore) {
    const auto same = [&](const Rect& rect) { return rect.min == before.min && rect.max == before.max; };
    if (std::none_of(drawn.begin() + static_cast<std::ptrdiff_t>(moving),
                     drawn.begin() + static_cast<std::ptrdiff_t>(now), same)) {
      drawn.push_back(before);
    }
  }
  Remember(&name);
  name.KeepInView(drawn, shownTexts_, moving);
}

void BattleHUDManager::KeepNumbersClear() {
  if (Time::FrameCount() == lookedAt_) return;
  lookedAt_ = Time::FrameCount();
  std::erase_if(shownTexts_, [](const Handle<UIFloatNumber>& shown) { return !shown || !shown->InSight(); });
  if (shownTexts_.empty()) return;
  // Put up while no camera showed the fight, as when a page lay over it: placed once it shows, in the order they came.
  if (!unplaced_.empty() && Camera::Main()) {
    for (const Handle<UIFloatNumber>& text : std::exchange(unplaced_, {})) {
      if (!text || !text->InSight()) continue;
      if (text->ShowsSkillName()) {
        PlaceName(*text);
      } else {
        PlaceNumber(*text, shownTexts_);
      }
    }
  }
  // One that waits for a place off the other numbers looks again as they rise on.
  for (const Handle<UIFloatNumber>& text : shownTexts_) {
    if (text->Waiting()) PlaceNumber(*text, shownTexts_);
  }
  // Held where it was kept as its boar charged on, "Gore" stood some 230 px from it, beside the side column: a name
  // that its caster has carried farther than it is wide is placed again from over its caster.
  static std::vector<Handle<UIFloatNumber>> left;
  left.clear();
  for (const Handle<UIFloatNumber>& text : shownTexts_) {
    if (text->LeftByCaster()) left.push_back(text);
  }
  for (const Handle<UIFloatNumber>& name : left) {
    static std::vector<Rect> still;
    still = name->PlaceFromCaster();
    PlaceName(*name, still);
  }
  // A notice or a bubble that comes after a number is up is placed by its own rules, and may stand over it: then the
  // number is placed again, for the rest of its rise. A notice that only moves a little as it settles is the same one.
  static std::vector<Rect> arrived;
  arrived.clear();
  const std::vector<Rect>& notices = NoticesStanding();
  for (const Rect& notice : notices) {
    const auto meets = [&](const Rect& seen) {
      return notice.min.x < seen.max.x && seen.min.x < notice.max.x && notice.min.y < seen.max.y &&
             seen.min.y < notice.max.y;
    };
    if (std::ranges::none_of(noticesSeen_, meets)) arrived.push_back(notice);
  }
  noticesSeen_.assign(notices.begin(), notices.end());
  // So is a window that opens over the fight, or comes to rest there, since the numbers last looked: what it shows.
  // What the others show, which a window may dim as it opens, stays where it was. A number put up meanwhile may have
  // read the interface with it already, so what counts is what this look saw last, not what the read holds.
  if (const std::vector<std::pair<int, bool>>& windows = Windows(); lastRead.at && windows != windowsSeen_) {
    static std::vector<std::pair<int, bool>> before;
    before.swap(windowsSeen_);
    windowsSeen_.assign(windows.begin(), windows.end());
    const std::vector<Rect>& interface = InterfaceDrawn();
    for (std::size_t i = 0; i < interface.size(); ++i) {
      const int window = lastRead.window[i];
      const auto came = [&](const std::pair<int, bool>& shown) {
        return shown.first == window && std::ranges::find(before, shown) == before.end();
      };
      if (window != 0 && std::ranges::any_of(windowsSeen_, came)) arrived.push_back(interface[i]);
    }
  }
  // So is a bar that shows over a fighter, and the hero's once the hero has carried them a little: for the numbers
  // near them.
  static std::vector<std::pair<Vec3, Rect>> bars;
  static std::vector<BarWalked> barsWalked;
  bars.clear();
  barsWalked.clear();
  if (const Handle<Camera> camera = Camera::Main()) {
    if (const std::vector<BarId>& shown = BarsShown(); shown != barsSeen_) {
      AddBarsCome(*camera, barsSeen_, bars);
      barsSeen_.assign(shown.begin(), shown.end());
    }
    const std::optional<Vec3> at = HeroAt();
    const bool walked = at && heroSeenAt_ && glm::distance(*at, *heroSeenAt_) >= kBarCarried / 2;
    if (walked) AddHeroBars(*camera, bars);
    if (walked || !at || !heroSeenAt_) heroSeenAt_ = at;
    AddBarsWalked(*camera, shownTexts_, fightersSeen_, barsWalked);
  }
  // So is a bubble given a line, or one that steps to another place, and a banner that comes.
  const Handle<Module_Bubble> bubbles = Module_Bubble::Instance();
  if (const std::uint64_t places = bubbles ? bubbles->PlacesTaken() : 0; places != placesSeen_) {
    placesSeen_ = places;
    float longest = 0;
    for (const Handle<UIFloatNumber>& text : shownTexts_) longest = std::max(longest, text->SecondsLeftInSight());
    AddPapers(longest, arrived);
  }
  // So is a bubble that its speaker has carried a little, which follows it without stepping: placed beside it, a
  // number would meet its paper as the speaker closed in.
  static std::vector<Rect> papers;
  papers.clear();
  AddPapers(0, papers);
  for (Rect& paper : papers) {
    const auto still = [&](const Rect& seen) {
      return glm::all(glm::lessThanEqual(glm::abs(seen.min - paper.min), Vec2(kPaperCarried))) &&
             glm::all(glm::lessThanEqual(glm::abs(seen.max - paper.max), Vec2(kPaperCarried)));
    };
    if (const auto seen = std::ranges::find_if(papersSeen_, still); seen != papersSeen_.end()) {
      paper = *seen;
    } else {
      arrived.push_back(paper);
    }
  }
  papersSeen_.swap(papers);
  // A banner slides and grows in after it has come: what it covers now and did not when last looked counts too.
  static std::vector<Rect> banners;
  banners.clear();
  AddBannersInPixels(banners);
  for (const Rect& banner : banners) {
    const auto within = [&](const Rect& seen) {
      return seen.min.x <= banner.min.x + kBannerStill && seen.min.y <= banner.min.y + kBannerStill &&
             banner.max.x <= seen.max.x + kBannerStill && banner.max.y <= seen.max.y + kBannerStill;
    };
    if (std::ranges::none_of(bannersSeen_, within)) arrived.push_back(banner);
  }
  bannersSeen_.assign(banners.begin(), banners.end());
  KeepNamesOffHeroBars();
  if (arrived.empty() && bars.empty() && barsWalked.empty()) return;
  static std::vector<Rect> met;
  // Another fighter's bars count only where they come onto a number placed clear: in a crowded fight they walk over
  // numbers all the while, and placing again every one they came onto cost the frame some 40%.
  static std::vector<std::pair<Rect, Rect>> came;
  // A name passes over the fighters' bars, but not under what came over the fight after it, as a bubble that speaks
  // where it rises: placed again, off that too.
  static std::vector<Handle<UIFloatNumber>> names;
  names.clear();
  for (const Handle<UIFloatNumber>& text : shownTexts_) {
    if (text->ShowsSkillName()) {
      if (text->RunsInto(arrived)) names.push_back(text);
      continue;
    }
    const Vec3 number = text->GetTransform().Position();
    met.assign(arrived.begin(), arrived.end());
    for (const auto& [fighter, bar] : bars) {
      if (glm::distance(fighter, number) <= kBarsReach) met.push_back(bar);
    }
    came.clear();
    for (const BarWalked& bar : barsWalked) {
      if (text->PlacedClear() && glm::distance(bar.fighter, number) <= kBarsReach) came.push_back(bar.drawn);
    }
    if (text->RunsInto(met, came)) PlaceNumber(*text, shownTexts_);
  }
  for (const Handle<UIFloatNumber>& name : names) {
    name->KeepNear();
    PlaceName(*name);
  }
}

void BattleHUDManager::KeepNamesOffHeroBars() {
  const Handle<Camera> camera = Camera::Main();
  const Ref<Character> hero = PlayerInBattle();
  if (!camera || !hero || !hero->OwnerActor) return;
  static std::vector<Rect> heroBars;
  heroBars.clear();
  ForEachBarOf(*hero, [&](const Character&, Handle<Component> bar) { AddBar(*camera, bar, heroBars); });
  static std::vector<Handle<UIFloatNumber>> names;
  names.clear();
  const int heroId = hero->OwnerActor->Object().Id();
  for (const Handle<UIFloatNumber>& text : shownTexts_) {
    if (text->ShowsSkillName() && text->ComesOnto(heroBars)) names.push_back(text);
  }
  for (const Handle<UIFloatNumber>& name : names) {
    name->KeepNear();
    // Placing leaves out a caster's own bars, which stand under its rise; the hero's name that they came onto, as it
    // popped over the charging hero, keeps off them too.
    PlaceName(*name, name->CasterId() == heroId ? std::span<const Rect>(heroBars) : std::span<const Rect>());
    // Where no place keeps off them, it stays: placed again at every frame, it would jump about.
    name->ComesOnto(heroBars);
  }
}

void BattleHUDManager::KeepNumbersOff(const UIFloatNumber& name) {
  for (const Handle<UIFloatNumber>& text : shownTexts_) {
    if (!text || !text->PlacedClear() || !text->AgainstName(name)) continue;
    const auto [moving, still] = DrawnOverTheFight(text->GetTransform().Position(), text->SecondsLeftInSight());
    text->StepOffName(shownTexts_, moving, still);
  }
}

void BattleHUDManager::Remember(const Handle<UIFloatNumber>& text) {
  std::erase_if(shownTexts_,
                [&](const Handle<UIFloatNumber>& shown) { return !shown || !shown->InSight() || shown == text; });
  // Nothing looked while no text was up: what came and went meanwhile, such as a pooled window or bar shown again, is
  // no news to the first text, which was put up with what shows now.
  if (shownTexts_.empty()) {
    const std::vector<Rect>& notices = NoticesStanding();
    noticesSeen_.assign(notices.begin(), notices.end());
    const std::vector<std::pair<int, bool>>& windows = Windows();
    windowsSeen_.assign(windows.begin(), windows.end());
    const std::vector<BarId>& bars = BarsShown();
    barsSeen_.assign(bars.begin(), bars.end());
    heroSeenAt_ = HeroAt();
    fightersSeen_.clear();
    const Handle<Module_Bubble> bubbles = Module_Bubble::Instance();
    placesSeen_ = bubbles ? bubbles->PlacesTaken() : 0;
    bannersSeen_.clear();
    AddBannersInPixels(bannersSeen_);
  }
  shownTexts_.push_back(text);
}

void BattleHUDManager::OnResultCallback(const SkillResultArgs& args) {
  if (!IsActive) return;
  const SkillResult& result = *args.Result;
  switch (result.ResultType) {
    case SkillResultType::Miss:
      if (result.skill) SpawnDamageText(nullptr, result.ResultType, result.skill->Caster());
      break;
    case SkillResultType::Hit:
      if (result.FinalDamage) SpawnDamageText(result.FinalDamage, result.ResultType, result.Target);
      break;
    case SkillResultType::Dodge:
    case SkillResultType::Parry:
    case SkillResultType::Resist:
    case SkillResultType::Immune:
      SpawnDamageText(nullptr, result.ResultType, result.Target);
      break;
    default:
      break;
  }
}

void BattleHUDManager::OnCharacterCastSkillCallback(const Ref<Skill>& skill) {
  if (skill->Type() == SkillType::CastSkill && skill->skillAsset->ShowCastText) SpwanSkillText(*skill);
}

void BattleHUDManager::OnCharacterKilledCallback(const DamageEventArgs& args) {
  Character& killed = *args.DamageTarget;
  if (killed.CharaStates().HasState(CharacterStateType::Revive) || killed.ActorAlignment() != Alignment::Monster)
    return;
  const GameModeType mode = GameRoot::CurrentModeType();
  if (mode != GameModeType::Singleplay && mode != GameModeType::SkyTower) return;
  const bool lastOfWave = ActorManager::Instance().Monsters().size() <= 1;
  if (!lastOfWave || !GoldEffect()) return;

  UIFeatureBag::CurrencyDelayRoll(kGoldRollDelay, CurrencyType::Gold);
  if (const Handle<Camera> camera = EffectSpawner::gameCamera()) {
    GoldEffect()->Spawn(camera->WorldToScreenPoint(killed.Position()), 1);
  }
}

}  // namespace tavu
