#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "data/databases/database.h"
#include "game/buffs/buff_types.h"

namespace tavu {

class Buff;
class BuffBehaviour;
class BuffCondition;
class BuffParameter;
class TimingNode;
struct buff_config;

/// The authored form of a buff (docs/buffs.md). Buffs are built from copies of its nodes.
class BuffAsset final : public BaseDatabaseAsset, public BuffSettings {
  TAVU_REFLECTED(BuffAsset);

  /// Throws `ReflectError` for a parameter that points at nothing.
  void OnAfterLoad() override;
  void UpdateByPrototype(const buff_config& config);

  /// Takes the duration, the unique flag, the type and the nodes.
  void CopyFrom(const BaseDatabaseAsset& other) override;
  /// Appends the other's behaviours of that id.
  void CopyComponentFrom(const BaseDatabaseAsset& other, int componentId) override;
  /// An id that no behaviour has, and that it hasn't given out before.
  int CreateComponentID();

  std::vector<Ref<BuffBehaviour>> Behaviours;
  /// All must hold for the buff to be added.
  std::vector<Ref<BuffCondition>> Conditions;
  std::vector<Ref<BuffParameter>> Parameters;
  std::vector<Ref<TimingNode>> TimingNodes;

 private:
  void SetLastingEffect(const std::string& effect);

  int buffComponentId_ = 0;
};

class BuffDatabase final : public BaseDatabase<BuffAsset> {
 public:
  static constexpr std::string_view kFileName = "buffDatabase";
  static BuffDatabase& Instance() { return DatabaseManager::Instance().Get<BuffDatabase>(); }

  /// Also finds the assets that the patch took off the list; may be empty.
  Ref<BuffAsset> GetById(int id) const;
  /// A pooled buff, without the patches that `SkillManager::CreateBuff` applies. An unknown id is logged.
  Ref<Buff> CreateBuffInstance(int id);
  /// Unlists the assets without behaviours, and makes one for each `buff_config` row that has none. Then names, in an
  /// error, each buff that gives a buff that isn't there, and leaves out each such skill or rune.
  void UpdateByPrototype() override;

 private:
  std::map<int, Ref<BuffAsset>> unlisted_;
};

}  // namespace tavu
