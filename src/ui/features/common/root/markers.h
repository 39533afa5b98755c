#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/ordered_map.h"

namespace tavu {

/// Red dots: shows a panel's object while a tip's counter is above 0 and its feature is unlocked.
class UIFeatureNew : public Tracked {
 public:
  static UIFeatureNew& Instance();

  void OnStart();
  void OnEnd();

  /// Binds the object to this key alone, until `Remove` or the end of its panel. With `isTxt` it shows the count.
  void Add(const std::string& enumID, int holderInsID, int objID, bool isTxt = false);
  /// Also hides it.
  void Remove(const std::string& enumID, int holderInsID, int objID, bool isTxt = false);
  void Notify(const std::string& enumid, int newVal);

  /// The key that joins a wing's "new" and "can level up" tips.
  static std::string WingKey(int wingType);

 private:
  struct Marker {
    int holderInsID;
    int objID;
    bool isTxt;
    bool operator==(const Marker&) const = default;
  };
  struct MarkerHash {
    std::size_t operator()(const Marker& marker) const {
      return std::hash<long long>()((static_cast<long long>(marker.holderInsID) << 32) ^ (marker.objID * 2) ^
                                    (marker.isTxt ? 1 : 0));
    }
  };

  /// Shows again the markers of a feature that has just opened, and hides those of one that has closed.
  void OnGateChanged(int unlock, int subid);
  /// The counter that the key's own markers show.
  static int ShownValue(const std::string& key, int value);
  void NotifyDependants(const std::string& key, int value);

  /// Drops the marker from that key's list, and forgets its key if it was that one.
  void Unbind(const std::string& key, const Marker& marker);

  OrderedMap<std::string, std::vector<Marker>> objDict_;
  /// The key that each marker is bound to: a panel of a thousand cells binds each in turn.
  std::unordered_map<Marker, std::string, MarkerHash> keyOf_;
};

namespace UIFeatureTips {

/// 0 for a tip that doesn't exist.
int getTipsValue(const std::string& key);
int getTipsValue(int tipType, int arg1, int arg2);

}  // namespace UIFeatureTips

/// Lock markers: keeps a slot's `UILocker` in step with an `ENUM_SYSTEM_UNLOCK` feature until its panel closes, and
/// announces features as they open.
namespace UIFeatureUnlock {

inline bool isEnable = true;

void OnStart();
void OnEnd();

/// `objID_Txt` gets the condition. `optional` is the sub id of the entry to describe.
void Add(int id, int holderInsID, int objID_Con, int objID_Txt, int optional = -1);
/// As `Add`, for a lock that stands beside its feature's name: its text gives only what follows the name.
void AddBesideName(int id, int holderInsID, int objID_Con, int objID_Txt);
/// Each pair is a feature and the slot of its name beside the lock: while the lock shows, the name stands at the right,
/// clear of the lock at its left; once the feature opens, centred.
void PlaceNamesBesideLocks(int holderInsID, std::initializer_list<std::pair<int, int>> names);
/// "Pet Wishes: opens at level 16." reads "Opens at level 16." beside the name. Elsewhere, as in a jump's dialog, the
/// whole text names the feature.
std::string ConditionAfterName(std::string_view locked);
void ShowUnlockInfo(int key, int subKey, int holderInsID, int objID_Txt);
void ShowUnlockType(int key, int subKey, int holderInsID, int objID_Con);
void Remove(int insID);
/// Stops one marker following the feature; it keeps its look.
void Unbind(int id, int holderInsID, int objID_Con);
/// The markers that follow the feature.
std::size_t Bound(int id);

}  // namespace UIFeatureUnlock
}  // namespace tavu
