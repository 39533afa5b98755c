// Where a step's box and hole go.

#include <algorithm>
#include <array>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "game/character/character.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/maze/maze_room.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/guide_rules.h"
#include "ui/modules/guide/guide_views.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/widgets/ui_adapt_screen.h"

namespace tavu {
namespace {

using UIFeatureModule_Guide::getButton;

constexpr std::string_view kSpecialBuffButton = "Btn_SpecialBuffDetail";
constexpr int kSpecialBuffDisplay = 3;
constexpr int kTaughtBuffType = 5;
/// How long a step looks again for a button that wasn't there when it showed, in real seconds: a list builds its
/// cells over a few frames, and lets its later ones pop in one by one.
constexpr float kButtonLookSeconds = 2;

std::optional<Vec2> ParsePair(std::string_view text, char separator) {
  const std::vector<std::string> parts = Split(text, separator, EmptyPieces::Drop);
  if (parts.size() < 2) return std::nullopt;
  return Vec2(TryParseDouble(parts[0]).value_or(0), TryParseDouble(parts[1]).value_or(0));
}

/// Steps that point into the maze's room rather than at a button: the room type that they need and the object (or,
/// for type -1, the east door) that they point at, offset in screen pixels.
struct MazeStepPoint {
  int step, roomType, objectType;
  Vec2 offset;
};
constexpr int kEastDoor = -1;
constexpr std::array kMazeStepPoints{
    MazeStepPoint{1145, 1, 54, {0, 40}},  MazeStepPoint{1146, 1, 55, {0, 40}},
    MazeStepPoint{1147, 1, 53, {0, 40}},  MazeStepPoint{1531, 1, kEastDoor, {30, 100}},
    MazeStepPoint{1541, 21, 51, {0, 40}}, MazeStepPoint{1291, 5, 5, {0, 40}},
    MazeStepPoint{1301, 24, 57, {0, 40}}, MazeStepPoint{1181, 2, 2, {-10, 70}},
};

/// The world point of a maze step in the room being walked, if it is there.
std::optional<Vec3> MazeStepTarget(const MazeStepPoint& point) {
  if (GameRoot::CurrentModeType() != GameModeType::MazeAdventure) return std::nullopt;
  GameModeMazeAdventure& maze = GameModeMazeAdventure::Instance();
  const Ref<maze_room_info> room = maze.RoomInfo();
  if (!room || room->type != point.roomType) return std::nullopt;
  if (point.objectType == kEastDoor) {
    const Handle<MazeRoomConfig> layout = maze.RoomConfig();
    if (!layout || !layout->PortalE) return std::nullopt;
    return layout->PortalE->GetTransform().Position();
  }
  const Ref<MazeRoom>& shown = maze.CurrentRoom();
  if (!shown) return std::nullopt;
  for (std::size_t i = 0; i < shown->Objects.size() && i < shown->ObjectIds.size(); ++i) {
    const auto row = PrototypeStorage::Instance().dict_maze_object_config.Get(shown->ObjectIds[i]);
    if (row && row->type == point.objectType && shown->Objects[i]) return shown->Objects[i]->Position();
  }
  return std::nullopt;
}

/// The step that points at the first band on the elite map that is still to be beaten.
constexpr int kEliteStageStep = 1281;

/// That band's place on the map, from 1, or the last band's when all are beaten; none on a map without bands. The map
/// shows every band in the table's order, and the server keeps a band's record once it is beaten, so a band without
/// one is still to be beaten.
std::optional<int> EliteStagePlace() {
  const auto& records = DataStorage::Instance().my_elite_stage_info_arr;
  int place = 0;
  for (const Ref<elite_stage_config>& band : PrototypeStorage::Instance().dict_elite_stage_config) {
    ++place;
    const Ref<elite_stage_info> record = records.Find(&elite_stage_info::stage_id, band->id);
    if (!record || record->cleared < 1) return place;
  }
  return place > 0 ? std::optional(place) : std::nullopt;
}

/// The marker of that place on the first open elite map that has as many.
Handle<SceneObject> EliteStageMarker() {
  const auto& markersOf = GuideHooks::Instance().eliteStageMarkers;
  const std::optional<int> place = EliteStagePlace();
  if (!markersOf || !place) return {};
  for (const std::vector<Handle<SceneObject>>& markers : markersOf()) {
    if (std::ssize(markers) >= *place) return markers[*place - 1];
  }
  return {};
}

/// The place of the taught buff among those that the battle panel shows as buttons.
int SpecialBuffIndex() {
  int count = 0;
  for (const Ref<buff_info>& buff : DataStorage::Instance().my_buff_info_arr) {
    const Ref<buff_config> row = PrototypeStorage::Instance().dict_buff_config.Get(buff->buff_id);
    if (!row || row->buff_display != kSpecialBuffDisplay) continue;
    ++count;
    if (row->buff_type == kTaughtBuffType) break;
  }
  return count - 1;
}

Handle<SceneObject> TownButton(std::string_view menuItem) {
  const auto& townLabel = GuideHooks::Instance().townLabel;
  const Handle<SceneObject> label =
      townLabel ? townLabel(TryParseInt(menuItem).value_or(kNoId)) : Handle<SceneObject>();
  return label ? UIFeatureModule_Guide::FirstButtonIn(*label) : Handle<SceneObject>();
}

/// What a hole's size is divided by, since only some buttons scale with the screen.
float SizeCorrection(const SceneObject& button) {
  constexpr std::array<std::string_view, 3> kUnscaled{"ButtonFightBoss", "Btn_Chara", "Btn_Battle"};
  constexpr std::array<std::string_view, 3> kAdapted{"Btn_Cast", "Btn_AutoSkill", kSpecialBuffButton};
  const Handle<UIAdaptScreen> adapt = UIAdaptScreen::Instance();
  if (std::ranges::count(kUnscaled, button.Name()) > 0) return 1;
  if (std::ranges::count(kAdapted, button.Name()) == 0) return adapt->GetPanelScaleRate();
  const Handle<UIAdapter> adapter = button.GetComponentInParent<UIAdapter>();
  return adapter ? adapt->GetScaleRate() / adapter->Refit : 1;
}

}  // namespace

void Module_Guide::LayOutDescription() {
  const std::optional<Vec2> position = ParsePair(gc_->content_position, ';');
  if (position) {
    return guideDesc_->SetInfo(gc_->content, gc_->content_confirm, *position, gc_->content_style, gc_->content_button);
  }
  LogInfo(" gc.content_position is null ,GUideId ={}", gc_->id);
  // The box stays where it stood, but with this step's words and button: another step's would name another button,
  // or leave a text-only step with no way on.
  guideDesc_->Fill(gc_->content, gc_->content_confirm, gc_->content_style, gc_->content_button);
}

bool Module_Guide::LayOutHollow(bool firstLook) {
  // Another panel may have a button of the same name as the last step's.
  curButton_ = nullptr;
  if (firstLook) buttonLookSecondsLeft_ = 0;
  const bool textOnly = gc_->content_confirm == 1 && gc_->hollow_size.empty() && gc_->panel_button.empty();
  SetHollowActive(!textOnly);
  if (textOnly) return false;
  const Vec2 position = GetAnchoredPos();
  // A hole of its own size stands at the middle meanwhile, but is moved onto the button once it comes.
  const bool looksAgain = !curButton_ && !gc_->panel_button.empty();
  if (firstLook && looksAgain) buttonLookSecondsLeft_ = kButtonLookSeconds;
  if (!looksAgain) buttonLookSecondsLeft_ = 0;
  std::optional<Vec2> size = ParsePair(gc_->hollow_size, 'x');
  if (!size && curButton_) size = curButton_->GetComponent<gui::RectTransform>()->Size();
  if (!size) {
    if (firstLook) LogInfo("curButton is null");
    return false;
  }
  // A town's label and an elite band are words, which the hand points at from outside.
  const bool label = gc_->panel_type == "MainTown" || gc_->id == kEliteStageStep;
  guideHollow_->SetInfo(position, *size / (curButton_ ? SizeCorrection(*curButton_) : 1), gc_->hand_positon, label);
  return true;
}

void Module_Guide::FollowButton() {
  // The elite map is built, and scrolled to its last beaten band, after its step shows.
  const bool follows = curButton_ ? curButton_->Name() != "Btn_Replace" : gc_ && gc_->id == kEliteStageStep;
  if (gc_ && follows && guideHollow_->Object().ActiveSelf()) {
    guideHollow_->UpdatePos(GetAnchoredPos());
  }
}

void Module_Guide::FindTargetButton() {
  if (gc_->panel_type == "MainTown") {
    if (!curButton_) curButton_ = TownButton(gc_->panel_button);
  } else if (gc_->panel_type == UIFeatureModule_Guide::kTowerFloorPanel &&
             gc_->panel_button == UIFeatureModule_Guide::kTowerFloorButton) {
    // Found by its floor from the first look on: a floor above it lists first and may be open too.
    curButton_ = UIFeatureModule_Guide::getTowerFloorButton();
  } else if (gc_->panel_button == kSpecialBuffButton) {
    curButton_ = getButton("BattleMain", kSpecialBuffButton, SpecialBuffIndex());
  } else if (!curButton_ || curButton_->Name() != gc_->panel_button) {
    curButton_ = getButton(gc_->panel_type, gc_->panel_button, 0);
  }
}

Vec2 Module_Guide::GetAnchoredPos() {
  FindTargetButton();
  const Handle<Camera> camera = Camera::Main();
  const auto point = std::ranges::find(kMazeStepPoints, gc_->id, &MazeStepPoint::step);
  if (point != kMazeStepPoints.end() && camera) {
    if (const std::optional<Vec3> target = MazeStepTarget(*point)) {
      return ScreenToHollow(Vec2(camera->WorldToScreenPoint(*target)) + point->offset);
    }
  }
  if (gc_->id == kEliteStageStep) {
    if (const Handle<SceneObject> marker = EliteStageMarker()) return PositionOf(marker);
  }
  return PositionOf(curButton_);
}

Vec2 Module_Guide::PositionOf(Handle<SceneObject> button) const {
  const auto rect = button && button->ActiveSelf() ? button->GetComponent<gui::RectTransform>() : nullptr;
  return rect ? ScreenToHollow(rect->ScreenCenter()) : Vec2(0);
}

Vec2 Module_Guide::ScreenToHollow(Vec2 screenPoint) const {
  return GetComponent<gui::RectTransform>()->ScreenToLocal(screenPoint) /
         UIAdaptScreen::Instance()->GetFixRate4TransformUICamera();
}

void Module_Guide::SetHollowActive(bool active) {
  if (guideHollow_) guideHollow_->Object().SetActive(active);
}

Vec2 Module_Guide::GetButtonPos(std::string_view panelName, std::string_view buttonName) const {
  return PositionOf(getButton(panelName, buttonName, 0));
}

Vec2 Module_Guide::GetUIPositionFromWorld(Vec3 point) const {
  const Handle<Camera> camera = Camera::Main();
  return camera ? ScreenToHollow(Vec2(camera->WorldToScreenPoint(point))) : Vec2(0);
}

}  // namespace tavu
