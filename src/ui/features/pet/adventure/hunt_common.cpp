/*
 * Works out the numbers, texts and rectangles that the treasure-hunt panels have in common. It
 * keeps no state of its own beyond a default setting: limits and bonuses are read from the stored
 * prototypes and the player's data at each call, and missing rows fall back to a default, to
 * nothing added or to an empty result. The rectangle functions all convert through one helper into
 * the space the caller names, so their results can be compared with each other and then turned
 * into an anchored position.
 */
#include "ui/features/pet/adventure/hunt_common.h"

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "engine/scene/scene_object.h"
#include "game/rules/science/science_rules.h"
#include "ui/modules/hud/notice_places.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu::HuntPanels {
namespace {

constexpr int kExpTech = 12;
constexpr MessageId kNeeds{10524};
// Base of the rarity names, which follow one another by message id: rarity 2 is 10529.
constexpr int kRarityNames = 10527;
constexpr MessageId kLevel{208003};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

/// A rectangle of `rect`'s own space in `space`'s.
Rect Between(const gui::RectTransform& rect, const Rect& local, const gui::RectTransform& space) {
  // Only two opposite corners are carried over, through world space, so the result is exact only
  // while the two spaces are not turned at odd angles to each other. Minimum and maximum are taken
  // afterwards because a mirrored scale can swap the corners.
  const Transform& from = rect.GetTransform();
  const Transform& to = space.GetTransform();
  const Vec2 a(to.InverseTransformPoint(from.TransformPoint(Vec3(local.min, 0))));
  const Vec2 b(to.InverseTransformPoint(from.TransformPoint(Vec3(local.max, 0))));
  return {glm::min(a, b), glm::max(a, b)};
}

}  // namespace

// A team of 7 and 9 gives 7, 9, 0; members after the third are left out.
std::array<int, 3> Places(const PetTeam& team) {
  std::array<int, 3> places{};
  for (std::size_t place = 0; place < places.size() && place < team.size(); ++place) places[place] = team[place];
  return places;
}

// The defaults are static so that the returned reference stays valid when no setting is loaded,
// and callers need no test for null.
const pet_adventure_setting& Setting() {
  static const pet_adventure_setting defaults;
  const Ref<pet_adventure_setting>& setting = PrototypeStorage::Instance().s_pet_adventure_setting;
  return setting ? *setting : defaults;
}

int RunningLimit() {
  const auto& character = DataStorage::Instance().my_character_info;
  // Before the character's data is there, VIP level 0 is looked up; a level without a row adds
  // nothing.
  const Ref<vip_config> vip = PrototypeStorage::Instance().dict_vip_config.Get(character ? character->is_vip : 0);
  return Setting().adventure_count_one_time + (vip ? vip->pet_adventure : 0);
}

// Kinds of demand: 1 a rarity, 2 big stars, 3 a level. A level goes in front of a rarity named before it, and is
// joined on after what came before it otherwise, even when that is nothing.
std::string RareConditionText(const std::string& rareCondition) {
  const std::vector<id_and_num>& entries = DataParserHelper::getIdAndNumsFromString(rareCondition);
  std::string text;
  bool rarityNamed = false;
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const id_and_num& entry = entries[index];
    if (entry.id == 1) {
      text += Message(MessageId{kRarityNames + entry.num});
      // Joined on only when another demand follows. For a rarity, stars and a level in that order,
      // the text grows to rarity, plus and stars, and then the level is put in front of it all.
      if (index + 1 < entries.size()) text += Message(Messages::kPlus);
      rarityNamed = true;
    } else if (entry.id == 2) {
      text += ToText(entry.num) + Message(Messages::kStar);
    } else if (entry.id == 3) {
      const std::string level = Replace(Message(kLevel), "%num%", ToText(entry.num));
      if (rarityNamed) {
        text = level + text;
      } else {
        text += Message(Messages::kPlus) + level;
      }
    }
  }
  return Message(kNeeds) + text;
}

std::optional<float> TechExpPercent() {
  const Ref<tech_info> tech = UIFeaturePersonalScience::GetTechInfoById(kExpTech);
  if (!tech) return std::nullopt;
  const Ref<tech_level_config> row = UIFeaturePersonalScience::GetTechLevelConfigById(tech->tech_id, tech->level);
  if (!row) return std::nullopt;
  return row->delta_effect;
}

// 120 with a bonus of 12 reads "120(+12)" when shown and "120" otherwise. The bonus is not added
// to the first number.
std::string ExpText(int exp, int bonus, bool shown) {
  return shown ? ToText(exp) + "(+" + ToText(bonus) + ")" : ToText(exp);
}

Rect BoxIn(const SceneObject& object, const gui::RectTransform& space) {
  const gui::RectTransform* rect = gui::RectTransform::Of(object);
  return rect ? Between(*rect, rect->LocalRect(), space) : Rect{};
}

Rect LettersIn(const gui::Text& text, const gui::RectTransform& space) {
  return Between(text.GetRect(), NoticePlaces::Letters(text), space);
}

// With y up, the top-left corner is the least x and the greatest y. In a parent reaching from -400
// to 400 and from -300 to 300, the corner (-100, 50) gives (300, -250).
Vec2 TopLeftPlace(Vec2 corner, const gui::RectTransform& space) {
  const Rect own = space.LocalRect();
  return {corner.x - own.min.x, corner.y - own.max.y};
}

void Tip(MessageId message, int width) {
  UIHudText_ValsChangeTip::Instance().Show(Message(message), width, UIHudText_ValsChangeTip::kShowTime);
}

}  // namespace tavu::HuntPanels
