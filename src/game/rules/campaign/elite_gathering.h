#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "engine/core/ref.h"

namespace tavu {

struct elite_stage_info;

/// The elite stages: a beaten boss's stage becomes a site where a pet team gathers resources up to a capacity. The
/// server settles; these predict from its last settlement. The state is shared by the elite panels.
namespace UIFeatureEliteStage {

inline constexpr int maxSelectPetCounts = 3;

/// The pets chosen for the boss fight of `currStageId`, in order.
inline std::vector<int> SelectPets;
/// The elite stage whose boss panel is open; 0 for none.
inline int currStageId = 0;
/// The elite stage whose gathering panel is open; 0 for none.
inline int currCollectionStageId = 0;
/// Until every resource of that site is full.
inline int currCollectionStageLeftTime = 0;
/// The site's fill in percent, and before truncation.
inline int currCollectionProgress = 0;
inline float currCollectionProgress_f = 0;
/// The gathering team being arranged.
inline std::vector<int> SelectCollectPets;
/// The predicted amount of each of the site's resources.
inline std::vector<id_and_float> currCcllectIncome;
/// Set when every team is withdrawn, until the reply of that request.
inline bool isUnloadAll = false;

void ClearData();
/// The boss fight's pet positions: the chapter of the next campaign stage, or of the furthest reached once there is
/// none, at most three.
int GetCurStageMaxPetCounts();
/// The campaign progress that opens the position; -1 when its chapter has no first stage.
int GetPositionUnlockStageProgress(int position);
bool IsUnlockPosition(int position);
/// Adds the pet to the selection of the open boss or gathering panel; false when none is open or the selection is
/// full (`SelectionFull`, which the caller tells the player). A pet already chosen stays chosen once.
bool SelectPet(int petid);
bool UndoPet(int petid);
/// The open panel's selection has no room left.
bool SelectionFull();
int GetPetStageScoreSum(const std::vector<int>& petids);
Ref<elite_stage_info> GetCurrEliteStageInfo();
/// Predicts the open site's amounts, fill and time until full into the shared state.
void RefreshCurrCollectionState();
/// Some site has a whole unit to collect.
bool CanOneKeyAward();
/// Some site has a team out gathering, which withdrawing every team would bring home.
bool AnyTeamOut();
/// Whether the site's store is full. `progress` is its fill in percent of the base capacity, and 0 when it is full or
/// has nothing whole to collect.
bool IsTimeOut(int stage_id, int& progress);
/// Proposes the weakest team that reaches the site's full rate, else the strongest that reaches its least score.
/// 0 with the pets' ids joined by ","; -1 without the site's row; 3141 when no team will do.
int OnKeyArray(int stage_id, std::string& pet_group, const std::optional<std::vector<int>>& skip_pet_id);

}  // namespace UIFeatureEliteStage

/// The personal sciences that widen the gathering's store and quicken it.
inline constexpr int kCapacityTech = 17;

inline constexpr int kSpeedTech = 16;

}  // namespace tavu
