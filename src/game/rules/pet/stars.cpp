#include "game/rules/pet/stars.h"

#include <algorithm>

#include "data/prototype_storage.h"
#include "game/rules/common/costs.h"
#include "game/rules/pet/pet_rules.h"
#include "game/rules/pet/roster.h"

namespace tavu::UIFeaturePet {
namespace {

const RecordMap<pet_star_upgrade_config>& Steps() { return PrototypeStorage::Instance().dict_pet_star_upgrade_config; }

}  // namespace

int GetBigStarsSmallStarCount(int bigStar) {
  return static_cast<int>(std::ranges::count_if(Steps(), [&](const Ref<pet_star_upgrade_config>& step) {
    return step->big_star == bigStar && step->small_star > 0;
  }));
}

int GetUpBigStarNeed(int bigStar, int smallStar) {
  int need = 0;
  for (const Ref<pet_star_upgrade_config>& step : Steps()) {
    if ((step->big_star == bigStar && step->small_star > smallStar) ||
        (step->big_star == bigStar + 1 && step->small_star == 0)) {
      need += step->segment_need;
    }
  }
  return need;
}

int GetMaxBigStar() {
  int highest = 0;
  for (const Ref<pet_star_upgrade_config>& step : Steps()) highest = std::max(highest, step->big_star);
  return highest;
}

int GetPetStarPieces(const pet_info& pet) {
  return UIFeatureCommon::GetItemCount(GetPetPieceId(pet.pet_id)) +
         UIFeatureCommon::GetItemCount(kUniversalPieceItemBase + pet.rare);
}

bool CheckCanUpStar(const pet_info& pet) {
  const Ref<pet_star_upgrade_config> next = GetPetUpStarUpgradeConfig(pet.star + 1);
  return GetPetStarPieces(pet) >= (next ? next->segment_need : 0);
}

}  // namespace tavu::UIFeaturePet
