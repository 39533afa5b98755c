#include "game/rules/equipment/wings.h"

#include "data/data_storage.h"
#include "data/prototype_storage.h"

namespace tavu::UIFeatureChara_Equip {
namespace {

constexpr int kRowsPerWing = 1000;

Ref<wing_info> OwnWing(int type) { return DataStorage::Instance().my_wing_info_arr.Find(&wing_info::wing_type, type); }

}  // namespace

bool IsWingGot(int wingsType) { return static_cast<bool>(OwnWing(wingsType)); }

int GetEquippedWingType() {
  const auto worn = DataStorage::Instance().my_wing_info_arr.Find([](const wing_info& wing) { return wing.slot > 0; });
  return worn ? worn->wing_type : 0;
}

Ref<wing_config> GetWingConfigByLevel(int wingsType, bool isNext) {
  const Ref<wing_info> wing = OwnWing(wingsType);
  const int level = (wing ? wing->inner_level : 0) + (isNext ? 1 : 0);
  return PrototypeStorage::Instance().dict_wing_config.Get(wingsType * kRowsPerWing + level);
}

}  // namespace tavu::UIFeatureChara_Equip
