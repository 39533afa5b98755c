#include "ui/modules/module_bubble.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/gui/image.h"
#include "engine/gui/rect_transform.h"
#include "engine/platform/screen.h"
#include "game/actors/actor.h"
#include "game/actors/camera/camera_manager.h"
#include "game/character/character.h"
#include "game/events.h"
#include "game/modes/mode_views.h"
#include "shell/notify_mgr.h"
#include "shell/time_watcher.h"
#include "ui/modules/hud/hud_label.h"
#include "ui/modules/hud/hud_text.h"
#include "ui/modules/hud/notice_places.h"
#include "ui/widgets/ui_adapt_screen.h"

namespace tavu {
namespace {

constexpr char kDelayTimer[] = "Module_Bubble_DelayToSpeak";
constexpr char kEndTimer[] = "Module_Bubble_CompleteSpeak";
constexpr float kShortestShowing = 0.1f;
constexpr float kFollowRate = 0.7f;
/// In the canvas's units: the room a bubble's paper keeps from what it keeps clear of, and how far up (or down, where
/// nothing above is clear), in how many steps, it may stand to do so. Farther, or more than a bubble's width aside, it
/// would no longer read as its speaker's.
constexpr float kClearGap = Module_Bubble::kPaperRoom;
constexpr float kMostLift = 160;
constexpr int kLiftSteps = 16;
/// How many steps of its room it may stand lower.
constexpr int kLowerSteps = 2;
/// Of its paper's area: how much more a place it stands at, with no clear place near, may cover than the least covered
/// one before it moves there. A fight's bars move a little at each frame, and a bubble that took each new least covered
/// place would hop to and fro.
constexpr float kSettledShare = 0.25f;
/// In the canvas's units: how far under the highest row that stays under the top bar its rows start, against rounding.
constexpr float kUnderTop = 0.5f;
/// How many frames apart bubbles read the interface again.
constexpr int kInterfaceReadFrames = 15;
/// The point under the paper, and how near the paper's ends it may come.
constexpr std::string_view kTail = "Tail";
constexpr float kTailMargin = 24;

/// The place nearest `wanted` between `low` and `high` outside the spans, if any.
std::optional<float> NearestOutside(std::vector<std::pair<float, float>>& spans, float low, float high, float wanted) {
  std::ranges::sort(spans);
  std::optional<float> best;
  const auto consider = [&](float from, float to) {
    if (to < from) return;
    const float place = std::clamp(wanted, from, to);
    if (!best || std::abs(place - wanted) < std::abs(*best - wanted)) best = place;
  };
  float from = low;
  for (const auto& [start, end] : spans) {
    consider(from, std::min(start, high));
    from = std::max(from, end);
  }
  consider(from, high);
  return best;
}

/// Where a bubble's point may stand across, and how high its room may reach, on the screen's canvas.
struct Reach {
  float left, right, top;
};

/// The highest place a bubble's point may stand at, at most `wanted`'s height, whose room (to `high` above it) stays
/// under the top of its reach: a speaker right under the top bar has its place under the bar.
float Highest(const Reach& reach, float wanted, float high) { return std::min(wanted, reach.top - high - kUnderTop); }

/// How much of the rectangles a paper from `low` to `high` covers.
float Covered(std::span<const Rect> drawn, Vec2 low, Vec2 high) {
  float covered = 0;
  for (const Rect& other : drawn) {
    const Vec2 size = glm::min(high, other.max) - glm::max(low, other.min);
    if (size.x > 0 && size.y > 0) covered += size.x * size.y;
  }
  return covered;
}

/// Where nothing within reach is clear: the place within it, by the rows that are searched for a clear one, whose room
/// (from `low` to `high` about it) stays on the screen and whose paper (from `paperLow` to `paperHigh`) covers least
/// of `never`, then least of `drawn`, then lies nearest `wanted`. It lies beside what is in its way, at the end of
/// its reach, or over its speaker. The rows are counted from the highest under the top of the reach where its place
/// lies above that. None where the screen has no such row.
std::optional<Vec2> LeastCovered(std::span<const Rect> drawn, std::span<const Rect> never, Vec2 wanted,
                                 const Reach& reach, Vec2 low, Vec2 high, Vec2 paperLow, Vec2 paperHigh) {
  // Only what a row's paper can reach: a crowded fight's bars and the interface are mostly far from it.
  static std::vector<Rect> row, rowNever;
  static std::vector<float> across;
  const auto inRow = [&](float y, float left, float right) {
    return [=](const Rect& other) {
      return left < other.max.x && other.min.x < right && y + low.y < other.max.y && other.min.y < y + high.y;
    };
  };
  std::optional<std::tuple<float, float, float>> least;
  std::optional<Vec2> best;
  const float from = Highest(reach, wanted.y, high.y);
  const auto search = [&](float lift) {
    const float y = from + lift;
    if (y + high.y > reach.top || y + low.y < 0) return;
    const auto reached = inRow(y, reach.left + low.x, reach.right + high.x);
    row.clear();
    rowNever.clear();
    std::ranges::copy_if(drawn, std::back_inserter(row), reached);
    std::ranges::copy_if(never, std::back_inserter(rowNever), reached);
    across.assign({wanted.x, reach.left, reach.right});
    for (const Rect& other : row) {
      across.push_back(std::clamp(other.min.x - high.x, reach.left, reach.right));
      across.push_back(std::clamp(other.max.x - low.x, reach.left, reach.right));
    }
    std::ranges::sort(across);
    across.erase(std::unique(across.begin(), across.end()), across.end());
    for (const float x : across) {
      const Vec2 place(x, y);
      const std::tuple cost{Covered(rowNever, place + paperLow, place + paperHigh),
                            Covered(row, place + paperLow, place + paperHigh), glm::distance(place, wanted)};
      if (!least || cost < *least) {
        least = cost;
        best = place;
      }
    }
  };
  for (int step = -kLiftSteps; step <= kLiftSteps; ++step) search(kMostLift * static_cast<float>(step) / kLiftSteps);
  for (int step = 1; step <= kLowerSteps; ++step) search(-kClearGap * static_cast<float>(step));
  return best;
}

Ref<balloon_config> SampleRow() {
  const Ref<balloon_config> row = MakeRef<balloon_config>();
  row->content = "A sample line.";
  row->delay = 1;
  row->duration = 2;
  return row;
}

}  // namespace

/// One bubble and its timers; it is used again once it is no longer alive.
class BubbleActor final : public Tracked {
 public:
  explicit BubbleActor(Handle<SceneObject> view) : bubbleGo(view), hashCode_(view->Id()) {}

  gui::RectTransform& Rect() const { return *bubbleGo->GetComponent<gui::RectTransform>(); }
  UText& Label() const { return *bubbleGo->GetComponent<UText>(); }

  void After(std::string_view timer, float seconds, std::function<void()> action) {
    const int milliseconds = std::max(1, static_cast<int>(seconds * 1000));
    TimeWatcher::Instance().AddWatcher(TimerName(timer), milliseconds, false, WhileAlive(this, std::move(action)),
                                       true);
  }

  /// Fades it out.
  void End() {
    if (!isAlive) return;
    Stop();
    if (bubbleGo && bubbleGo->ActiveSelf()) Label().HideBubble();
  }

  void Clear() {
    Stop();
    if (bubbleGo) bubbleGo->SetActive(false);
  }

  std::string content;
  /// How far from its place over the speaker it last stood to keep clear.
  Vec2 aside{0};
  /// The frame at which it last took, with no clear place near, the one that covers least; none while it stands clear.
  std::optional<int> coveredAt;
  /// It has stepped to another place since it last moved.
  bool stepped = false;
  float duration = 0;
  /// When it is to start speaking, in the game's time.
  float speaksAt = 0;
  Handle<SceneObject> bubbleGo;
  Handle<SceneObject> speaker;
  bool isAlive = false;

 private:
  std::string TimerName(std::string_view timer) const { return fmt::format("{}{}", timer, hashCode_); }

  void Stop() {
    if (!std::exchange(isAlive, false)) return;
    // A callback that is already queued must not reach the bubble's next line.
    ExpireHandles();
    for (const char* timer : {kDelayTimer, kEndTimer}) TimeWatcher::Instance().RemoveWatcher(TimerName(timer));
  }

  int hashCode_;
};

TAVU_REFLECT(Module_Bubble, Component, isEnable_, uiAsset, uiOffset, delayToFadeout, fadeoutAnimTime, bubbleWidth,
             isTest, testModel);

void Module_Bubble::OnCreated() {
  Singleton<Module_Bubble>::Register(*this);
  ModeViews::Instance().OnSpeak.Add(this, &Module_Bubble::TurnSpeak);
  NotifyMgr::AddListener(Events::GameCharacterDie, this, &Module_Bubble::OnCharacterDie);
  NotifyMgr::AddListener(Events::GameGamemodeOver, this, &Module_Bubble::ClearAll);
}

void Module_Bubble::TurnSpeak(int bubbleID, Handle<SceneObject> speaker) {
  if (!isEnable_) return;
  if (isTest) speaker = testModel;
  if (!speaker) return LogError("====== TavuUN / Module / Bubble ===> Trigger actor Transform can not be null");
  const Ref<balloon_config> row = isTest ? SampleRow() : PrototypeStorage::Instance().dict_balloon_config.Get(bubbleID);
  if (!row) return LogWarning("There is no balloon {}", bubbleID);

  BubbleActor& bubble = FreeBubble();
  bubble.Clear();
  bubble.speaker = speaker;
  bubble.content = row->content;
  bubble.aside = {0, 0};
  bubble.coveredAt.reset();
  bubble.stepped = false;
  bubble.duration = row->duration - delayToFadeout - fadeoutAnimTime;
  if (bubble.duration <= 0) bubble.duration = kShortestShowing;
  bubble.isAlive = true;
  bubble.speaksAt = Time::Now() + std::max(0.0f, row->delay);
  // Sized while it waits, so that what rises meanwhile can keep clear of where it will speak.
  bubble.Label().Init_Bubble(bubble.content);
  ++placesTaken_;
  if (row->delay > 0) {
    bubble.After(kDelayTimer, row->delay, [this, &bubble] { SpeakDirectly(bubble); });
  } else {
    SpeakDirectly(bubble);
  }
}

BubbleActor& Module_Bubble::FreeBubble() {
  for (const Ref<BubbleActor>& bubble : bubbles_) {
    if (!bubble->isAlive && bubble->bubbleGo) return *bubble;
  }
  return *bubbles_.emplace_back(MakeRef<BubbleActor>(UIHudText::Instance()->SetBubble_New(uiAsset)));
}

void Module_Bubble::SpeakDirectly(BubbleActor& bubble) {
  if (!bubble.speaker) return bubble.End();
  for (const Ref<BubbleActor>& other : bubbles_) {
    if (other->speaker == bubble.speaker && other->bubbleGo && other->bubbleGo->ActiveSelf()) other->Clear();
  }
  bubble.bubbleGo->SetActive(true);
  bubble.Label().ShowBubble();
  bubble.After(kEndTimer, bubble.duration + fadeoutAnimTime, [&bubble] { bubble.End(); });
  bubble.Rect().SetAnchoredPosition(UIHudText::Instance()->GetScreenPos(bubble.speaker->GetTransform().Position()));
  bubble.Label().Init_Bubble(bubble.content);
  PointAtSpeaker(bubble, bubble.Rect().AnchoredPosition());
}

void Module_Bubble::ClearAll() {
  for (const Ref<BubbleActor>& bubble : std::exchange(bubbles_, {})) {
    bubble->Clear();
    Destroy(bubble->bubbleGo);
  }
}

void Module_Bubble::Update() {
  for (const Ref<BubbleActor>& bubble : bubbles_) {
    if (!bubble->speaker) {
      bubble->End();
    } else if (bubble->bubbleGo && bubble->bubbleGo->ActiveSelf()) {
      const Vec2 current = bubble->Rect().AnchoredPosition();
      const Vec2 wanted = PlaceClear(*bubble);
      // A step to another place is taken at once: gliding there, the paper would pass over the numbers, which keep
      // off where it goes.
      const Vec2 place = std::exchange(bubble->stepped, false) ? wanted : current + (wanted - current) * kFollowRate;
      bubble->Rect().SetAnchoredPosition(place);
      PointAtSpeaker(*bubble, place);
    }
  }
}

std::vector<Rect> Module_Bubble::Papers(float within) const {
  std::vector<Rect> papers;
  for (const Ref<BubbleActor>& bubble : bubbles_) {
    if (!bubble->speaker || !bubble->bubbleGo) continue;
    // One whose line has ended stays on the screen while it fades out.
    if (!bubble->bubbleGo->ActiveSelf() && (!bubble->isAlive || bubble->speaksAt > Time::Now() + within)) continue;
    const Handle<gui::Image> paper = bubble->Label().imgObj;
    const gui::RectTransform* rect = paper ? gui::RectTransform::Of(paper->Object()) : nullptr;
    if (!rect) continue;
    // At its full size, as it opens: the bubble stands at its place by its point, unscaled.
    const Vec2 place = PlaceClear(*bubble);
    const Vec2 at = Vec2(rect->GetTransform().LocalPosition());
    const Rect local = rect->LocalRect();
    papers.push_back({place + at + local.min, place + at + local.max});
  }
  return papers;
}

Vec2 Module_Bubble::PlaceOver(const SceneObject& speaker) const {
  const Handle<CameraManager> cameras = CameraManager::Existing();
  const Transform& body = speaker.GetTransform();
  const float scale = (cameras ? cameras->CurrentSetup().bubbleOffsetRate : 1) * body.LocalScale().y;
  Vec2 place = UIHudText::Instance()->GetScreenPos(body.Position()) + uiOffset * scale;
  // The place is in the canvas's units, which are the screen's pixels only on the shape the layout is made for: a
  // landscape screen is wider in them.
  const float screenWidth = screen::Size().x * UIAdaptScreen::Instance()->GetScaleValue();
  place.x = std::clamp(place.x, bubbleWidth / 2, screenWidth - bubbleWidth / 2);
  return place;
}

Vec2 Module_Bubble::PlaceClear(BubbleActor& bubble) const {
  const Vec2 before = bubble.aside;
  const Vec2 place = FindPlace(bubble);
  // Following its speaker, it stays where it was; only a step aside of more than its room puts it elsewhere.
  if (glm::distance(before, bubble.aside) > kClearGap) {
    ++placesTaken_;
    bubble.stepped = true;
  }
  return place;
}

Vec2 Module_Bubble::FindPlace(BubbleActor& bubble) const {
  const Vec2 wanted = PlaceOver(*bubble.speaker);
  const Handle<gui::Image> paper = bubble.Label().imgObj;
  const gui::RectTransform* rect = paper ? gui::RectTransform::Of(paper->Object()) : nullptr;
  // The interface's words, buttons, pictures and bars, read again now and then: a line that a socket brings to the
  // chat strip comes at any time, but the fight's counters change what is drawn at each blow, and a whole read costs
  // as much as a panel's frame.
  if (!interfaceReadAt_ || Time::FrameCount() - *interfaceReadAt_ >= kInterfaceReadFrames ||
      Time::FrameCount() < *interfaceReadAt_) {
    interfaceReadAt_ = Time::FrameCount();
    interface_.clear();
    topBarFoot_.reset();
    const NoticePlaces::Screen& shown = NoticePlaces::Read();
    for (const NoticePlaces::Writing& writing : shown.writing) {
      interface_.push_back({writing.ink.min - shown.area.min, writing.ink.max - shown.area.min});
      if (writing.foot) topBarFoot_ = std::min(topBarFoot_.value_or(interface_.back().min.y), interface_.back().min.y);
    }
  }
  static std::vector<Rect> drawn, never;
  drawn.assign(interface_.begin(), interface_.end());
  never.clear();
  if (keepClearOf) keepClearOf(drawn, never);
  drawn.insert(drawn.end(), never.begin(), never.end());
  // The numbers rising over the fight, which it keeps clear of only where a place at or over its speaker is.
  const std::size_t kept = drawn.size();
  if (keepOffWhereRoom) keepOffWhereRoom(drawn);
  for (int pass = drawn.size() > kept ? 0 : 1;; ++pass) {
    if (pass == 1) drawn.resize(kept);
    if (!rect || drawn.empty()) {
      bubble.aside = {0, 0};
      bubble.coveredAt.reset();
      return wanted;
    }
    // The paper about the bubble's point, with its gap.
    const Vec2 at = Vec2(rect->GetTransform().LocalPosition());
    const Rect local = rect->LocalRect();
    const Vec2 low = at + local.min - kClearGap, high = at + local.max + kClearGap;
    const auto clear = [&](Vec2 place) {
      return std::ranges::none_of(drawn, [&](const Rect& other) {
        return place.x + low.x < other.max.x && other.min.x < place.x + high.x && place.y + low.y < other.max.y &&
               other.min.y < place.y + high.y;
      });
    };
    // Within the screen as its place is kept, and no farther aside than a bubble's width.
    const float screenWidth = screen::Size().x * UIAdaptScreen::Instance()->GetScaleValue();
    const float screenTop = std::min(screen::Size().y * UIAdaptScreen::Instance()->GetScaleValue(),
                                     topBarFoot_.value_or(std::numeric_limits<float>::max()));
    // Over a speaker right under the top bar, its place may lie between the bar's words, under the bar all the same.
    if (wanted.y + high.y <= screenTop && clear(wanted)) {
      bubble.aside = {0, 0};
      bubble.coveredAt.reset();
      return wanted;
    }
    const bool wasCovered = bubble.coveredAt.has_value();
    const Vec2 was = wanted + bubble.aside;
    const float left = std::max(bubbleWidth / 2, wanted.x - bubbleWidth);
    const float right = std::min(screenWidth - bubbleWidth / 2, wanted.x + bubbleWidth);
    // Where it stood last, while that stays clear, so that it doesn't hop from side to side as the fight moves.
    const auto within = [&](Vec2 place) {
      return place.x >= left && place.x <= right && place.y + high.y <= screenTop;
    };
    if (bubble.aside != Vec2(0) && within(wanted + bubble.aside) && clear(wanted + bubble.aside)) {
      bubble.coveredAt.reset();
      return wanted + bubble.aside;
    }
    // The place that covers least is looked for again only as often as the interface is read, while it stays off what
    // it never stands under: in a crowded fight, looking at each frame took some 9 % of the frame.
    const int frame = Time::FrameCount();
    const auto underNever = [&](Vec2 place) {
      return std::ranges::any_of(never, [&](const Rect& other) {
        return place.x + low.x < other.max.x && other.min.x < place.x + high.x && place.y + low.y < other.max.y &&
               other.min.y < place.y + high.y;
      });
    };
    if (bubble.coveredAt && frame >= *bubble.coveredAt && frame - *bubble.coveredAt < kInterfaceReadFrames &&
        within(wanted + bubble.aside) && !underNever(wanted + bubble.aside)) {
      return wanted + bubble.aside;
    }
    std::optional<Vec2> best;
    static std::vector<std::pair<float, float>> blocked;
    const auto nearestAt = [&](float lift) {
      const float y = wanted.y + lift;
      if ((best && std::abs(lift) >= glm::distance(*best, wanted)) || y + high.y > screenTop || y + low.y < 0) return;
      blocked.clear();
      for (const Rect& other : drawn) {
        if (y + low.y < other.max.y && other.min.y < y + high.y) {
          blocked.emplace_back(other.min.x - high.x, other.max.x - low.x);
        }
      }
      if (const std::optional<float> x = NearestOutside(blocked, left, right, wanted.x)) {
        if (!best || glm::distance(Vec2(*x, y), wanted) < glm::distance(*best, wanted)) best = Vec2(*x, y);
      }
    };
    for (int step = 0; step <= kLiftSteps; ++step) {
      nearestAt(kMostLift * static_cast<float>(step) / kLiftSteps);
      // A little lower, where only its room is taken.
      if (step > 0 && step <= kLowerSteps) nearestAt(-kClearGap * static_cast<float>(step));
    }
    // No place at or over its speaker is clear of the numbers too: it stands as though they weren't there, where they
    // step off it if they can, rather than lower over its speaker's body.
    if (!best && pass == 0) continue;
    // A speaker under the top bar has no room above: there it stands lower, over its speaker's body, rather than
    // under the bar or a card beneath it; the nearest such place, not the first row with any. One drawn so high that
    // its place lies farther under the bar than it may stand lower starts from the highest row under the bar.
    const Reach reach{left, right, screenTop};
    const float from = Highest(reach, wanted.y, high.y) - wanted.y;
    const bool roomAbove = best.has_value();
    for (int step = from < 0 ? 0 : 1; !roomAbove && step <= kLiftSteps; ++step) {
      nearestAt(from - kMostLift * static_cast<float>(step) / kLiftSteps);
    }
    bubble.coveredAt.reset();
    if (!best) {
      best = LeastCovered(drawn, never, wanted, reach, low, high, at + local.min, at + local.max);
      // Where it stood, while that stays within reach, off what it never stands under, and covers little more.
      const Vec2 paperLow = at + local.min, paperHigh = at + local.max;
      if (best && wasCovered && within(was) && was.y + low.y >= 0 && !underNever(was) &&
          Covered(drawn, was + paperLow, was + paperHigh) <=
              Covered(drawn, *best + paperLow, *best + paperHigh) + kSettledShare * local.Width() * local.Height()) {
        best = was;
      }
      bubble.coveredAt = frame;
    }
    // Where the screen leaves it no room at all, it keeps over its speaker.
    bubble.aside = best ? *best - wanted : Vec2(0);
    return best.value_or(wanted);
  }
}

void Module_Bubble::PointAtSpeaker(BubbleActor& bubble, Vec2 place) const {
  const Handle<SceneObject> tail = bubble.bubbleGo->FindChild(kTail);
  const Handle<gui::Image> paper = bubble.Label().imgObj;
  const gui::RectTransform* rect = paper ? gui::RectTransform::Of(paper->Object()) : nullptr;
  if (!tail || !rect) return;
  // Over the speaker, but within the paper's rounded ends.
  const float reach = std::max(0.0f, rect->Width() / 2 - kTailMargin);
  const float speaker = UIHudText::Instance()->GetScreenPos(bubble.speaker->GetTransform().Position()).x;
  const float aside = std::clamp(speaker - place.x, -reach, reach);
  const Vec3 at = tail->GetTransform().LocalPosition();
  tail->GetTransform().SetLocalPosition({aside, at.y, at.z});
}

void Module_Bubble::OnCharacterDie(const CharacterEventArgs& args) {
  const Handle<Actor> dead = args.Chara ? args.Chara->OwnerActor : nullptr;
  for (const Ref<BubbleActor>& bubble : bubbles_) {
    const Handle<SceneObject> speaker = bubble->speaker;
    if (!speaker || !speaker->ActiveSelf() || (dead && speaker == &dead->Object())) bubble->End();
  }
}

}  // namespace tavu
