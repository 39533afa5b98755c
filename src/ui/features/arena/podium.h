#pragma once

#include <array>

#include "engine/core/handle.h"
#include "engine/core/ref.h"

namespace tavu {

class CharacterStage;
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
