#pragma once

#include <array>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/ref.h"

namespace tavu {

namespace gui {
struct PointerEvent;
}  // namespace gui

template <class... Args>
struct BusEvent;
class CharacterStage;
template <class Binder>
class PanelRegistration;
class Player;
class UIBinder;

/// The first three of a board as 3D models. The local player is shown as is; every other is built for its place and
/// recycled when the place is filled anew and when the podium is released.
class Podium {
 public:
  static constexpr int kPlaces = 3;

  /// Shows that character at place 1 to 3, in the binder's preview slot.
  void Fill(UIBinder& binder, int place, int characterId, int slot);
  /// The place's next showcase step; nothing when it has no preview.
  void PlayAnimation(int place) const;
  /// 0 while the place is empty.
  int CharacterAt(int place) const;
  /// Opens the card of the character at that place once its details come; an empty place opens nothing, and a refused
  /// reply leaves nothing waiting.
  void LookAt(UIBinder& binder, int place);
  /// Returns every player built to the pool, keeping the previews until their places are filled anew.
  void ReleasePlayers();
  void Release();

 private:
  struct Place {
    Handle<CharacterStage> stage;
    Ref<Player> built;
    int characterId = 0;
  };
  std::array<Place, kPlaces> places_;
  int looked_ = 0;
};

/// The events of a panel's three places, first place first: a look opens the card of the character standing there,
/// and a tap on the figure plays its next showcase step. The panel holds the places as `podium`.
template <class Panel>
void OnPodiumPlaces(PanelRegistration<Panel>& panel, const std::array<int, Podium::kPlaces>& looks,
                    const BusEvent<gui::PointerEvent>& first, const BusEvent<gui::PointerEvent>& second,
                    const BusEvent<gui::PointerEvent>& third) {
  const std::array taps{&first, &second, &third};
  for (int place = 1; place <= Podium::kPlaces; ++place) {
    panel.On(looks[place - 1], [place](Panel& shown) { shown.podium.LookAt(shown, place); })
        .Listen(*taps[place - 1],
                [place](Panel& shown, const gui::PointerEvent&) { shown.podium.PlayAnimation(place); });
  }
}

/// Where a worship panel shows its three places. Place k's box, figure, power caption, name and power follow the
/// first's by 5 × (k − 1), its award caption by 3 × (k − 1), and its admire button and server by k − 1.
struct WorshipSlots {
  static constexpr int kPlaceStep = 5, kAwardStep = 3;
  int box = 0, figure = 0, powerTitle = 0, name = 0, power = 0, canGet = 0, admire = 0, server = 0;
};
/// The places' captions and buttons; the places stay hidden until the board fills them.
void ShowWorshipCaptions(UIBinder& binder, const WorshipSlots& slots);
/// Place 1 to 3 of the board: its character's figure, power, name and server. It shows no box.
void ShowWorshipPlace(UIBinder& binder, Podium& podium, const WorshipSlots& slots, int place, int characterId,
                      int power, const std::string& name);

/// What admiring gives, under each of the three places: the icon and number slots of place k follow the first by
/// `step` × (k − 1).
void ShowAdmireAward(UIBinder& binder, int iconSlot, int numSlot, int step);
/// The admire buttons of three places, whose positions are `firstPosition` on: each is off exactly when the server
/// lists its position among those admired today.
void InitAdmireButtons(UIBinder& binder, int firstButton, int firstPosition);

/// A board row's wait for its player's card: the card opens on the detail reply that succeeds, and a refused reply
/// leaves nothing waiting, so that a later row's reply opens no card unasked.
class CardRequest {
 public:
  void Ask(int characterId);
  void OnReply(int error);
  bool Waiting() const { return characterId_ != 0; }

 private:
  int characterId_ = 0;
};

}  // namespace tavu
