#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "ui/modules/hud/notice_places.h"

namespace tavu {

class UText;

/// One line of the notice board, on the object of its label.
class HudNotifyer : public Component {
  TAVU_REFLECTED(HudNotifyer);

  /// The line is free.
  bool isComplete() const { return isComplete_; }
  const std::string& msg() const { return msg_; }

  /// Shows the text for three seconds.
  void OnStart(const std::string& text);
  void End();
  /// Hides the line while it stays busy: it waits for its turn, which it takes when the line above it ends.
  void Hold();
  /// Frees the line without raising `onComplete`.
  void Reset();

  Handle<UText> go;
  Signal<> onComplete;

 private:
  std::string TimerName() const;

  bool isComplete_ = true;
  std::string msg_;
};

/// The two lines that announce newly unlocked features. When the upper one ends, the lower one moves up. They stand
/// over the top bar's foot, or, where that would cover what a panel writes or a value tip, at the nearest place clear
/// of both; where there is none for the two together, apart, the lower still below the upper, if that covers less;
/// where the lines would still cover what a panel writes or shows and the upper alone would not, the lower waits out of
/// sight until it moves up, and then stands where the upper stood while nothing comes there. It places the value tips
/// too, clear of what the panels write.
class UIHudText_CacheTwo : public Component {
  TAVU_REFLECTED(UIHudText_CacheTwo);

  /// Empty, with an error, if there is none.
  static Handle<UIHudText_CacheTwo> Instance();

  void Show(const std::string& text);
  /// Texts only queue while it is off.
  void SetEnable(bool isEnable);
  void ClearAll();
  /// Where the fighters' health bars stood when the lines were last placed, which the notices placed with them keep
  /// off: none while no line shows.
  std::vector<Rect> FightersBars() const;
  /// How many times it has found the notices' places: once for each change of what it reads of the screen or of where
  /// they rest, and for a fighter's health bar that comes onto a line.
  std::uint64_t Placings() const { return placings_; }
  /// How many lines' turns have found where the lines stand after them ahead, in a frame of their own.
  std::uint64_t TurnsPlacedAhead() const { return turnsAhead_; }

 private:
  void OnCreated() override;
  void OnDestroyed() override;
  /// In its late update, before the fight's numbers keep clear of the notices in theirs; and again after every late
  /// update of the frame, where something has moved since, so that the notices keep clear of what the frame draws: a
  /// list springing back past its end moves in its own late update.
  void LateUpdate() override;
  void Place();
  /// Finds the places of the tips resting at `rests_`, the first `values` of them boxes of values, and of the lines at
  /// `lineRests_` (none if they are hidden) on the screen, into `moves_`.
  void PlaceOn(const NoticePlaces::Screen& screen, std::size_t values, bool linesHidden);
  /// A fighter's health bar stands over one of the lines where they stand now, and stood over none when they were
  /// placed.
  bool BarCameOnto(const std::vector<NoticePlaces::Movable*>& lines, const Rect& area);
  /// The screen, where the letters that have come up where something comes up at any moment, as the combo counter's
  /// run, are read as figures: a player reads them at every moment while they show, so a box of values covers them
  /// only where every place covers a figure, as it covers the gold.
  const NoticePlaces::Screen& ComeUp(const NoticePlaces::Screen& screen);
  void CompleteNotify();
  void CheckQueue();
  /// Where the lines would stand at the next line's turn, tried where the upper stands now (the first placing a turn
  /// makes), found in a frame of its own while nothing changes, so that the turn's frame makes at most the second:
  /// over a page with a large room each takes some 2 ms.
  void PlaceAhead(const NoticePlaces::Screen& read, std::size_t values);
  /// The lines' rests after the next turn, as the lower's text moves up and the next queued takes its place; none
  /// where no turn is to come.
  std::vector<Rect> RestsAfterTurn();

  /// The `HudNotifyer`s below it: the upper line, then the lower.
  std::vector<Handle<HudNotifyer>> notifyList_;
  World::HookId placing_ = World::HookId::None;
  std::deque<std::string> msgs_;
  bool isEnable_ = false;
  /// Where each line stands.
  std::vector<NoticePlaces::Movable> places_;
  /// The last places found: on which read of the screen, for tips and lines resting where, and how far each was moved.
  std::uint64_t placedOn_ = 0;
  std::vector<Rect> placedRests_, rests_, placedLineRests_, lineRests_;
  std::vector<Vec2> moves_;
  /// How many of the lines placed last stand; the others wait, each until it moves up.
  std::size_t standing_ = 0;
  /// Which lines wait out of sight.
  std::vector<bool> waiting_;
  /// Where the upper line stood when the lower moved up into it, while that one stands there; and the one placed last.
  std::optional<Vec2> turn_, placedTurn_;
  /// The screen the lines were last placed on, with the fighters' health bars.
  NoticePlaces::Screen fought_;
  /// Where the fighters' health bars stand now, kept for its list's memory.
  NoticePlaces::Screen bars_;
  /// Where what may come up stands, which the boxes of values keep off where they can: now, and when last placed.
  std::vector<Rect> comingUp_, placedComingUp_;
  /// The screen with what has come up there read as figures, kept for its lists' memory.
  NoticePlaces::Screen comeUp_;
  std::uint64_t placings_ = 0, turnsAhead_ = 0;
  /// The frame of the last placing.
  int placedFrame_ = 0;
  /// The next turn's first placing, found ahead, with what it was found for.
  struct Ahead {
    std::uint64_t version = 0;
    NoticePlaces::Screen screen;
    std::vector<Rect> rests, turned;
    std::size_t values = 0;
    std::vector<Vec2> moves;
    std::size_t standing = 0;
  };
  std::optional<Ahead> ahead_;
  /// How wide the last text measured for the lower line is.
  std::string measured_;
  float measuredWidth_ = 0;
};

}  // namespace tavu
