#include <map>

#include "data/conditions/message_ids.h"
#include "engine/core/time.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/player/player_manager.h"
#include "net/http_manager.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"

namespace tavu::UIFeatureCommon {
namespace {

/// The figures that the player last saw, or that a panel took before its request.
struct Snapshot {
  std::map<ActorStatType, float> characterAttributeSaved;
  int characterPowerSaved = 0;
  /// The request of the panel that took it: the panel shows what the reply changes, in its own time.
  int request = 0;
  /// A panel sends its request as it takes the snapshot, in the same frame; a later request is someone else's.
  int frame = 0;
};

Snapshot& Saved() {
  static Snapshot snapshot;
  return snapshot;
}

void Take(int request, int frame) {
  const Ref<Player> player = PlayerManager::LocalPlayer();
  if (!player) return;
  Saved() = {{}, player->Power(), request, frame};
  for (const auto& stat : player->Stats().Stats()) Saved().characterAttributeSaved[stat->StatType] = stat->StatValue();
}

struct ShownChange {
  std::string name;
  std::string amount;
  std::string (*colored)(std::string_view);
};

/// Power first. The four primary stats are left out: the stats that they raise tell their effect.
std::vector<ShownChange> ShownChanges() {
  std::vector<ShownChange> changes;
  // Against figures that the player never saw there is nothing to tell.
  if (Saved().characterAttributeSaved.empty()) return changes;
  if (const int power = PlayerManager::LocalPlayer()->Power() - Saved().characterPowerSaved; power != 0) {
    changes.push_back(
        {DataParserHelper::getMessage(Messages::kPower), SignedText(power), UIFeatureColor::SetPowerChangeColor});
  }
  for (const auto& [stat, difference] : GetModifiedAttribute()) {
    if (stat->StatType >= ActorStatType::Strength && stat->StatType <= ActorStatType::Intellegence) continue;
    changes.push_back({stat->DisplayName(), SignedText(difference),
                       difference > 0 ? UIFeatureColor::SetAttrAddColor : UIFeatureColor::SetAttrReduceColor});
  }
  return changes;
}

}  // namespace

// The panel sends its request next, in this frame.
void SaveCharacterAttribute() { Take(HttpManager::Instance().RequestCount() + 1, Time::FrameCount()); }

// A panel's request that is still out keeps its reply's change for the panel.
void SaveShownCharacterAttribute() { Take(Saved().request, Saved().frame); }

std::vector<std::pair<Ref<ActorStat>, int>> GetModifiedAttribute() {
  const auto& saved = Saved().characterAttributeSaved;
  std::vector<std::pair<Ref<ActorStat>, int>> changes;
  for (const auto& stat : PlayerManager::LocalPlayer()->Stats().Stats()) {
    const auto before = saved.find(stat->StatType);
    if (before == saved.end()) continue;
    if (const int difference = RoundToInt(stat->StatValue() - before->second)) changes.emplace_back(stat, difference);
  }
  return changes;
}

std::vector<std::string> GetModifiedAttributeStrings() {
  std::vector<std::string> lines;
  for (const ShownChange& change : ShownChanges()) lines.push_back(change.colored(change.name + change.amount));
  return lines;
}

void ShowModifiedAttributePairStrings() {
  TipPairs pairs;
  for (const auto& [name, amount, colored] : ShownChanges()) pairs.emplace_back(colored(name), colored(amount));
  UIHudText_ValsChangeTip::Instance().Show(pairs);
  // Shown once: what changes next is told against these figures.
  SaveShownCharacterAttribute();
}

void ShowPushedAttributeChanges() {
  const HttpManager& http = HttpManager::Instance();
  if (Saved().request != 0 && Saved().request == http.AnsweredRequest() &&
      Saved().frame == http.AnsweredRequestFrame()) {
    return;
  }
  ShowModifiedAttributePairStrings();
}

}  // namespace tavu::UIFeatureCommon
