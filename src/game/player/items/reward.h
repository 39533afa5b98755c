#pragma once

#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/ref.h"

namespace tavu {

TAVU_ENUM(RewardType, None, Common, Uncommon, Rare);

/// An item or a currency on offer. The client only shows it; the server grants it.
struct CommonReward {
  RewardType Type = RewardType::None;
  int RewardId = 0;
  int Value = 0;
  int VIPValue = 0;
};

/// The rewards of one source.
class RewardCollection {
 public:
  const std::vector<Ref<CommonReward>>& Rewards() const { return rewards_; }
  int Count() const { return static_cast<int>(rewards_.size()); }
  /// Empty outside the list.
  Ref<CommonReward> GetReward(int idx) const { return idx >= 0 && idx < Count() ? rewards_[idx] : nullptr; }

  void AddReward(int id, int num) { rewards_.push_back(MakeRef<CommonReward>(RewardType::None, id, num)); }
  /// Keeps the description.
  void Clear() { rewards_.clear(); }

  std::string Description;

 private:
  std::vector<Ref<CommonReward>> rewards_;
};

}  // namespace tavu
