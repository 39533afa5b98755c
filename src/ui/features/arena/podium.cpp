/*
 * Shows the first three of a board as 3D figures and handles admiring them and opening a player's
 * card. Fill puts a character on a place, building a player from the pool unless it is the local
 * one; LookAt and PlayAnimation then act on what Fill stored. The free functions write the
 * captions, awards and buttons around the figures by stepping from a first slot. CardRequest gives
 * single board rows the same wait for a detail reply that LookAt has for a place.
 */
#include "ui/features/arena/podium.h"

#include <string>
#include <utility>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "game/character/character_manager.h"
#include "game/character/player.h"
#include "game/player/player_manager.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/ui_binder.h"
#include "ui/modules/preview/character_stage.h"

namespace tavu {
namespace {

constexpr const char* kStageAsset = "CharacterStage";

}  // namespace

void Podium::Fill(UIBinder& binder, int place, int characterId, int slot) {
  if (place < 1 || place > kPlaces) return;
  Place& at = places_[place - 1];
  // The old preview ends before its player is recycled below, so it does not keep running on a
  // model already given back.
  if (at.stage) at.stage->OnEnd();
  at.stage.Reset();
  // Two rows of one place would otherwise leave the first one's player behind.
  if (at.built) at.built->Recycle();
  at.built = nullptr;
  // Stored before anything below can return early, so CharacterAt and LookAt work even for a place
  // whose figure could not be made.
  at.characterId = characterId;

  Ref<Player> model;
  const Ref<Player> local = PlayerManager::LocalPlayer();
  if (local && local->PlayerUID() == characterId) {
    // The local player is borrowed: built stays null, so no release here ever recycles it.
    model = local;
  } else {
    model = at.built = CharacterManager::CreatePlayer(characterId);
  }
  if (!model) return;
  const Handle<SceneObject> shown = binder.onUpdateRImgByT(slot, Ref<Character>(model), kStageAsset);
  if (!shown) return;
  at.stage = shown->GetComponent<CharacterStage>();
  if (!at.stage) return;
  if (place == 2) at.stage->SetPosition(0, 7, 0);
  if (place == 3) at.stage->SetPosition(0, -5, 0);
}

void Podium::PlayAnimation(int place) const {
  if (place < 1 || place > kPlaces) return;
  if (const Handle<CharacterStage>& stage = places_[place - 1].stage) stage->TriggerAnimation();
}

int Podium::CharacterAt(int place) const { return place >= 1 && place <= kPlaces ? places_[place - 1].characterId : 0; }

void Podium::LookAt(UIBinder& binder, int place) {
  // Assigning even an empty place's 0 drops an earlier look still waiting, whose reply then finds
  // 0 and opens nothing.
  if ((looked_ = CharacterAt(place)) == 0) return;
  Protocol_character::GetCharacterDetail(looked_);
  ProtocolManager::SetHttpCallback(
      &binder,
      [this] {
        if (looked_ == 0) return;
        // Takes the id and clears it in one step, so one look opens one card.
        TD::val.Set(kCheckedCharacterKey, std::exchange(looked_, 0));
        UIFeatureCommon::OpenFeature(UIPanelType::CharaInfoSocial);
      },
      [this] { looked_ = 0; });
}

void Podium::ReleasePlayers() {
  for (Place& at : places_) {
    if (at.built) at.built->Recycle();
    at.built = nullptr;
    // With the id back at 0, a look at this place opens nothing. The stage handle stays for the
    // next Fill to end.
    at.characterId = 0;
  }
}

void Podium::Release() {
  for (Place& at : places_) {
    // Recycled first, because the fresh Place below drops the reference held here.
    if (at.built) at.built->Recycle();
    at = Place();
  }
}

void ShowWorshipCaptions(UIBinder& binder, const WorshipSlots& slots) {
  for (int place = 0; place < Podium::kPlaces; ++place) {
    // Places count from 0 here: a first slot of 3 gives 3, 8 and 13.
    binder.onUpdateTxt(slots.powerTitle + WorshipSlots::kPlaceStep * place, Messages::kHeroPower);
    binder.onUpdateTxt(slots.canGet + WorshipSlots::kAwardStep * place, Messages::kAdmiringGives);
    binder.onUpdateName(slots.admire + place, Messages::kAdmire);
    binder.onUpdateState(slots.box + WorshipSlots::kPlaceStep * place, UIStateType::Hide);
  }
}

void ShowWorshipPlace(UIBinder& binder, Podium& podium, const WorshipSlots& slots, int place, int characterId,
                      int power, const std::string& name) {
  // Places count from 1 here, so place 3 is 10 slots on. Only Fill checks the range; the texts
  // below rely on the caller passing 1 to 3.
  const int offset = WorshipSlots::kPlaceStep * (place - 1);
  podium.Fill(binder, place, characterId, slots.figure + offset);
  binder.onUpdateTxt(slots.power + offset, power);
  binder.onUpdatePlayerTxt(slots.name + offset, name);
  binder.onUpdateTxt(slots.server + place - 1, UIFeatureCommon::GetServerNameByCharacterId(characterId));
}

void ShowAdmireAward(UIBinder& binder, int iconSlot, int numSlot, int step) {
  const auto award =
      DataParserHelper::getIdAndNumsFromString(PrototypeStorage::Instance().s_battle_setting->prestige_admire_award);
  // Only the first award entry is shown, the same under all places; with none the slots stay as
  // they are.
  if (award.empty()) return;
  for (int place = 0; place < Podium::kPlaces; ++place) {
    binder.onUpdateImg(iconSlot + step * place, UIFeatureCommon::GetItemIcon(award.front().id));
    binder.onUpdateTxt(numSlot + step * place, award.front().num);
  }
}

void InitAdmireButtons(UIBinder& binder, int firstButton, int firstPosition) {
  // All three are enabled first, so a button that an earlier list had turned off comes back.
  for (int place = 0; place < Podium::kPlaces; ++place) binder.onUpdateState(firstButton + place, UIStateType::Enable);
  const Ref<character_daily_info>& today = DataStorage::Instance().my_character_daily_info;
  if (!today || today->prestige_admire.empty()) return;
  for (const std::string& part : Split(today->prestige_admire, ',')) {
    // With firstPosition 4, the list "2,5" skips 2 and disables the second button. A part that is
    // no number counts as 0.
    const int pos = TryParseInt(part).value_or(0);
    if (pos >= firstPosition && pos < firstPosition + Podium::kPlaces) {
      binder.onUpdateState(firstButton + pos - firstPosition, UIStateType::Disable);
    }
  }
}

void CardRequest::Ask(int characterId) {
  // A second request before the reply replaces the first, so only the latest character's card can
  // open.
  characterId_ = characterId;
  Protocol_character::GetCharacterDetail(characterId);
}

void CardRequest::OnReply(int error) {
  // Cleared before the error is looked at, so a refused reply also ends the wait.
  const int asked = std::exchange(characterId_, 0);
  if (asked == 0 || error != 0) return;
  TD::val.Set(kCheckedCharacterKey, asked);
  UIFeatureCommon::OpenFeature(UIPanelType::CharaInfoSocial);
}

}  // namespace tavu
