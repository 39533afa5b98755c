#include "ui/modules/hud/notice_board.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "data/temp_data.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/gui/image.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "shell/time_watcher.h"
#include "shell/while_alive.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/guide/guide_rules.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/change_tips.h"
#include "ui/modules/hud/hud_label.h"
#include "ui/modules/hud/hud_support.h"

namespace tavu {
namespace {

constexpr std::uint32_t kLineMilliseconds = 3000;
constexpr float kLineHeight = 36;
constexpr float kLinePadding = 36;

/// A box's rest is read back from where it stands less how far it was moved, which rounds differently at each place:
/// within so many units it rests where it did, else the lines moved off the page's words were placed again at each
/// frame.
constexpr float kRestSlack = 0.01f;

bool SameRests(const std::vector<Rect>& rests, const std::vector<Rect>& placed) {
  const auto near = [](const Rect& a, const Rect& b) {
    const Vec2 apart = glm::max(glm::abs(a.min - b.min), glm::abs(a.max - b.max));
    return apart.x <= kRestSlack && apart.y <= kRestSlack;
  };
  return std::ranges::equal(rests, placed, near);
}

/// So many frames that find the screen as it was come before the next turn's first placing is found ahead, so that a
/// screen that changes often isn't placed on twice for each change.
constexpr int kQuietFrames = 15;

bool SameScreen(const NoticePlaces::Screen& a, const NoticePlaces::Screen& b) {
  return a.area == b.area && a.writing == b.writing && a.rooms == b.rooms && a.linesBand == b.linesBand &&
         a.paged == b.paged && a.column == b.column && a.window == b.window;
}
}  // namespace

TAVU_REFLECT(HudNotifyer, Component, go);

void HudNotifyer::OnStart(const std::string& text) {
  if (!go) return;
  TimeWatcher::Instance().RemoveWatcher(TimerName());
  isComplete_ = false;
  msg_ = text;
  go->Object().SetActive(true);
  go->tObj->SetText(text);
  go->imgObj->GetRect().SetSize({go->tObj->PreferredWidth() + kLinePadding, kLineHeight});
  // A watch that has fired can no longer be removed, and must not end the line's next showing.
  TimeWatcher::Instance().AddWatcher(TimerName(), kLineMilliseconds, false, WhileAlive(this, [this] {
                                       if (!TimeWatcher::Instance().ContainKey(TimerName())) End();
                                     }));
}

void HudNotifyer::End() {
  if (isComplete_) return;
  Reset();
  onComplete.Raise();
}

void HudNotifyer::Hold() {
  if (!isComplete_ && go) go->Object().SetActive(false);
}

void HudNotifyer::Reset() {
  TimeWatcher::Instance().RemoveWatcher(TimerName());
  isComplete_ = true;
  if (go) go->Object().SetActive(false);
}

std::string HudNotifyer::TimerName() const { return "show_system_unlock" + msg_ + ToText(Object().Id()); }

TAVU_REFLECT(UIHudText_CacheTwo, Component);

Handle<UIHudText_CacheTwo> UIHudText_CacheTwo::Instance() {
  return RegisteredOrError<UIHudText_CacheTwo>("====== TavuUI-UN ===> no ui hud Notify manager found !");
}

void UIHudText_CacheTwo::OnCreated() {
  Singleton<UIHudText_CacheTwo>::Register(*this);
  notifyList_ = GetComponentsInChildren<HudNotifyer>(Inactive::Include);
  for (const auto& line : notifyList_) places_.emplace_back(line->GetComponent<gui::RectTransform>());
  if (notifyList_.empty()) LogWarning(" ====== tesmaran ===> no notify tips find!!!");
  for (const auto& line : notifyList_) line->onComplete.Add(this, &UIHudText_CacheTwo::CompleteNotify);
  placing_ = World::AddHook(FramePhase::LateUpdate, WhileAlive(this, [this] {
                              if (IsActiveAndEnabled()) Place();
                            }));
}

void UIHudText_CacheTwo::OnDestroyed() { World::RemoveHook(placing_); }

void UIHudText_CacheTwo::LateUpdate() { Place(); }

void UIHudText_CacheTwo::Place() {
  // What lies beneath moves as it likes, so they are placed at each frame, all together: the tips, and the board's
  // lines. The lines of what was gained choose where they rest themselves.
  const auto boxes = UIHub::GetBinders<UIBinderTipValsChange>(UIPanelType::Tip_ValsChange);
  const auto strips = UIHub::GetBinders<UIBinderTipStrsChange>(UIPanelType::Tip_StrsChange);
  std::vector<NoticePlaces::Movable*> tips, lines;
  for (const auto& tip : boxes) tips.push_back(&tip->place);
  std::erase_if(tips, [](const NoticePlaces::Movable* tip) { return !tip->Shown(); });
  // The boxes of values come first, which keep off the bars, titles and windows' rims before all else.
  const std::size_t values = tips.size();
  for (const auto& tip : strips) {
    if (tip->place.Shown()) tips.push_back(&tip->place);
  }
  std::vector<std::size_t> shown;
  waiting_.resize(notifyList_.size());
  if (notifyList_.empty() || notifyList_.front()->isComplete()) turn_.reset();
  for (std::size_t each = 0; each < notifyList_.size(); ++each) {
    if (notifyList_[each]->isComplete()) waiting_[each] = false;
    if (waiting_[each] || notifyList_[each]->isComplete() || !places_[each].Shown()) continue;
    lines.push_back(&places_[each]);
    shown.push_back(each);
  }
  if (tips.empty() && lines.empty()) {
    for (NoticePlaces::Movable& line : places_) {
      if (line.Moved() != Vec2{0}) line.Move({0, 0});
    }
    return;
  }
  const NoticePlaces::Screen& read = NoticePlaces::Read();
  // The boxes of values stay for seconds: they keep off what comes up at the next hit, as the combo counter, where
  // that leaves them clear of all else; once it has come up, as off a figure (`ComeUp`).
  comingUp_.clear();
  if (values > 0) NoticePlaces::AddComingUp(read, comingUp_);
  rests_.clear();
  lineRests_.clear();
  for (const NoticePlaces::Movable* tip : tips) rests_.push_back(tip->Rest());
  for (const NoticePlaces::Movable* line : lines) lineRests_.push_back(line->Rest());
  // The places follow from the screen and where the boxes rest alone: found again only once either has changed. The
  // lines keep off the fighters' health bars as they stand then: following them at each frame would move the lines
  // whenever the hero walks. One that has come onto a line since moves it off.
  if (read.version != placedOn_ || !SameRests(rests_, placedRests_) || !SameRests(lineRests_, placedLineRests_) ||
      turn_ != placedTurn_ || comingUp_ != placedComingUp_ || BarCameOnto(lines, read.area)) {
    ++placings_;
    const std::optional<Vec2> turn = turn_;
    const NoticePlaces::Screen& over = ComeUp(read);
    PlaceOn(over, values, lines.empty());
    const auto meets = [&](std::size_t box) {
      const Rect there{rests_[box].min + moves_[box], rests_[box].max + moves_[box]};
      return std::ranges::any_of(comingUp_, [&](const Rect& ink) { return !there.Intersection(ink).IsEmpty(); });
    };
    bool met = false;
    for (std::size_t box = 0; box < values && !met; ++box) met = meets(box);
    if (met) {
      NoticePlaces::Screen withComingUp = over;
      for (const Rect& ink : comingUp_) withComingUp.writing.push_back({.ink = ink, .comingUp = true});
      const auto plain = std::tuple(moves_, standing_, turn_, fought_);
      turn_ = turn;
      PlaceOn(withComingUp, values, lines.empty());
      bool clear = true;
      for (std::size_t box = 0; box < values && clear; ++box) {
        clear =
            NoticePlaces::ClearForValues({rests_[box].min + moves_[box], rests_[box].max + moves_[box]}, withComingUp);
      }
      // Where no place is clear of all, the boxes stand where they would without it, off the bars.
      if (!clear) std::tie(moves_, standing_, turn_, fought_) = plain;
    }
    placedOn_ = read.version;
    placedTurn_ = turn_;
    placedComingUp_ = comingUp_;
    std::swap(rests_, placedRests_);
    std::swap(lineRests_, placedLineRests_);
    placedFrame_ = Time::FrameCount();
  } else if (Time::FrameCount() - placedFrame_ >= kQuietFrames) {
    PlaceAhead(read, values);
  }
  for (std::size_t tip = 0; tip < tips.size(); ++tip) tips[tip]->Move(moves_[tip]);
  for (std::size_t line = 0; line < lines.size(); ++line) lines[line]->Move(moves_[tips.size() + line]);
  // A lower line with no room of its own but over what a player reads waits, out of sight, until it moves up.
  for (std::size_t line = standing_; line < lines.size(); ++line) {
    waiting_[shown[line]] = true;
    notifyList_[shown[line]]->Hold();
  }
}

bool UIHudText_CacheTwo::BarCameOnto(const std::vector<NoticePlaces::Movable*>& lines, const Rect& area) {
  if (lines.empty()) return false;
  bars_.area = area;
  bars_.writing.clear();
  NoticePlaces::AddFightersBars(bars_);
  const auto meets = [&](const std::vector<NoticePlaces::Writing>& writing) {
    for (const NoticePlaces::Movable* line : lines) {
      const Rect rest = line->Rest();
      const Rect at{rest.min + line->Moved(), rest.max + line->Moved()};
      for (const NoticePlaces::Writing& bar : writing) {
        if (bar.fighter && !at.Intersection(bar.ink).IsEmpty()) return true;
      }
    }
    return false;
  };
  // A line that stood over a bar when placed had no better place: it is not placed again for it.
  return meets(bars_.writing) && !meets(fought_.writing);
}

const NoticePlaces::Screen& UIHudText_CacheTwo::ComeUp(const NoticePlaces::Screen& screen) {
  const auto come = [&](const NoticePlaces::Writing& writing) {
    if (writing.kind != NoticePlaces::Writing::Kind::Fixed || !writing.letters) return false;
    const float area = writing.ink.Width() * writing.ink.Height();
    return std::ranges::any_of(comingUp_, [&](const Rect& up) {
      const Rect both = writing.ink.Intersection(up);
      return !both.IsEmpty() && 2 * both.Width() * both.Height() > area;
    });
  };
  if (!std::ranges::any_of(screen.writing, come)) return screen;
  comeUp_ = screen;
  for (NoticePlaces::Writing& writing : comeUp_.writing) writing.figure = writing.figure || come(writing);
  return comeUp_;
}

void UIHudText_CacheTwo::PlaceOn(const NoticePlaces::Screen& screen, std::size_t values, bool linesHidden) {
  if (linesHidden) {
    moves_ = NoticePlaces::PlaceWithLines(rests_, lineRests_, screen, values, rests_.size() - values);
    return;
  }
  fought_ = screen;
  NoticePlaces::AddFightersBars(fought_);
  // A line that has moved up stands where the one above it stood while nothing comes there.
  if (turn_) {
    std::vector<Rect> turned;
    for (const Rect& rest : lineRests_) turned.push_back({rest.min + *turn_, rest.max + *turn_});
    if (ahead_ && ahead_->values == values && SameRests(rests_, ahead_->rests) && SameRests(turned, ahead_->turned) &&
        SameScreen(fought_, ahead_->screen)) {
      moves_ = std::move(ahead_->moves);
      standing_ = ahead_->standing;
      ++turnsAhead_;
    } else {
      moves_ = NoticePlaces::PlaceWithLines(rests_, turned, fought_, values, rests_.size() - values, &standing_, true);
    }
    ahead_.reset();
    if (moves_[rests_.size()] == Vec2{0}) {
      for (std::size_t line = rests_.size(); line < moves_.size(); ++line) moves_[line] += *turn_;
    } else {
      turn_.reset();
    }
  }
  if (!turn_)
    moves_ = NoticePlaces::PlaceWithLines(rests_, lineRests_, fought_, values, rests_.size() - values, &standing_);
}

std::vector<Rect> UIHudText_CacheTwo::RestsAfterTurn() {
  if (notifyList_.size() != 2 || places_.size() != 2 || notifyList_.front()->isComplete() ||
      notifyList_.back()->isComplete())
    return {};
  const Rect upper = places_.front().Rest(), lower = places_.back().Rest();
  // The upper takes the lower's text, as wide, where the upper rests; the lower the next queued, about its middle.
  std::vector<Rect> after{{{lower.min.x, upper.min.y}, {lower.max.x, upper.max.y}}};
  if (msgs_.empty()) return after;
  const Handle<UText>& label = notifyList_.back()->go;
  if (!label || !label->tObj) return {};
  if (measured_ != msgs_.front()) {
    gui::Text& text = *label->tObj;
    const std::string shown = text.GetText();
    text.SetText(msgs_.front());
    measuredWidth_ = text.PreferredWidth() + kLinePadding;
    text.SetText(shown);
    measured_ = msgs_.front();
  }
  const float middle = (lower.min.x + lower.max.x) / 2;
  after.push_back({{middle - measuredWidth_ / 2, lower.min.y}, {middle + measuredWidth_ / 2, lower.max.y}});
  return after;
}

void UIHudText_CacheTwo::PlaceAhead(const NoticePlaces::Screen& read, std::size_t values) {
  // A box of values also keeps off what comes up, which a turn weighs apart.
  if (values > 0 || !comingUp_.empty()) return;
  const std::vector<Rect> after = RestsAfterTurn();
  if (after.empty()) return;
  const Vec2 turn = places_.front().Moved();
  std::vector<Rect> turned;
  for (const Rect& rest : after) turned.push_back({rest.min + turn, rest.max + turn});
  if (ahead_ && ahead_->version == read.version && SameRests(placedRests_, ahead_->rests) &&
      SameRests(turned, ahead_->turned))
    return;
  Ahead ahead{
      .version = read.version, .screen = read, .rests = placedRests_, .turned = std::move(turned), .values = values};
  NoticePlaces::AddFightersBars(ahead.screen);
  ahead.moves = NoticePlaces::PlaceWithLines(ahead.rests, ahead.turned, ahead.screen, values, ahead.rests.size(),
                                             &ahead.standing, true);
  ahead_ = std::move(ahead);
}

void UIHudText_CacheTwo::Show(const std::string& text) {
  const auto guide = Module_Guide::Instance();
  TD::val.Set(UIFeatureModule_Guide::kDueCountKey, guide ? guide->GetGuideNoLimitPanelCanGuideCount() : 0);
  msgs_.push_back(text);
  if (isEnable_) CheckQueue();
}

void UIHudText_CacheTwo::SetEnable(bool isEnable) {
  isEnable_ = isEnable;
  if (isEnable) CheckQueue();
}

std::vector<Rect> UIHudText_CacheTwo::FightersBars() const {
  std::vector<Rect> bars;
  bool lines = false;
  for (std::size_t each = 0; each < notifyList_.size() && each < places_.size(); ++each)
    lines = lines || (!notifyList_[each]->isComplete() && places_[each].Shown());
  if (!lines) return bars;
  for (const NoticePlaces::Writing& writing : fought_.writing) {
    if (writing.fighter) bars.push_back(writing.ink);
  }
  return bars;
}

void UIHudText_CacheTwo::ClearAll() {
  for (const auto& line : notifyList_) line->Reset();
  msgs_.clear();
}

void UIHudText_CacheTwo::CompleteNotify() {
  if (HudNotifyer& lower = *notifyList_.back(); !lower.isComplete()) {
    turn_ = places_.front().Moved();
    notifyList_.front()->OnStart(lower.msg());
    lower.Reset();
  }
  CheckQueue();
}

void UIHudText_CacheTwo::CheckQueue() {
  waiting_.resize(notifyList_.size());
  for (std::size_t each = 0; each < notifyList_.size(); ++each) {
    if (msgs_.empty() || !notifyList_[each]->isComplete()) continue;
    // A new notice is placed afresh, whether or not the last one on its line waited.
    waiting_[each] = false;
    notifyList_[each]->OnStart(msgs_.front());
    msgs_.pop_front();
  }
}

}  // namespace tavu
