#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "engine/core/date_time.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"

namespace tavu {
namespace tips {
struct Memo;
}  // namespace tips

/// One node of the red-dot tree.
struct TipsItem {
  /// The lit nodes of its subtree, itself included.
  int count() const { return count_; }
  /// A change is broadcast as "TipsUpdate" with the key and the new count.
  void SetCount(int count);

  /// Its `tips_config` row; 0 for a node that stands for an argument.
  int tips_id = 0;
  ENUM_TIPS_TYPE tips_type = ENUM_TIPS_TYPE::TIPS_PARENT;
  bool active = false;
  int arg1 = 0;
  int arg2 = 0;
  /// A key, which need not name a node.
  std::string parent;
  std::string key;

 private:
  friend class TipsManager;
  int count_ = 0;
  /// The roll-up that last counted the subtree, and what it found.
  int counted_in_ = 0;
  int counted_ = 0;
};

/// The red dots: a tree of reminders that follows the store (docs/tips.md).
class TipsManager : public Component {
 public:
  /// A tip type, or its number as tables and requests give it.
  struct Type {
    Type(ENUM_TIPS_TYPE type) : value(type) {}
    Type(int type) : value(static_cast<ENUM_TIPS_TYPE>(type)) {}
    ENUM_TIPS_TYPE value;
  };

  /// Made and subscribed on first use.
  static TipsManager& Instance();

  /// A node's key: "14", "14_3", "14_3_2".
  static std::string getTipsKeyStr(Type type, int arg1 = 0, int arg2 = 0);
  /// The `parameter` of a tip's record and of "TipsRead": "", "3", "3_2", "_2".
  static std::string getTipsArgStr(int arg1, int arg2 = 0);

  void RegisterServerEvents();
  /// Stops following the store, but not "UpdateTipsManager" and "UI_SignOut".
  void UnRegisterServerEvents();

  /// Builds the tree anew and judges all of it.
  void CreateTipsDict();
  /// Queues the types that depend on a store field. Without a name it judges every node at once, but doesn't count.
  void OnServerUpdateTips(const std::string& storage_name);
  /// Queues the types whose dots wait for that feature to open.
  void OnSystemUnlockUpdate(int system, int subid);
  /// Judges the nodes of one type, or of all for `TIPS_PARENT`, and grows those of its arguments.
  void UpdateTipsDict(ENUM_TIPS_TYPE filter);
  /// Rolls the counts up and drops the arguments' nodes that are dark.
  void UpdateDictCount();

  /// A node's count; 0 when there is none.
  int getTipsValue(std::string_view key) const;
  int getTipsValue(Type type, int arg1, int arg2) const { return getTipsValue(getTipsKeyStr(type, arg1, arg2)); }
  /// The bag holds something better than what is worn.
  bool hasNewEquip() const;

  /// Unread, its condition met, and fresh. A tip that can't be judged is logged and stays dark.
  bool isActive(ENUM_TIPS_TYPE type, int arg1, int arg2);
  /// Throws for data that is missing or malformed.
  bool checkCondition(ENUM_TIPS_TYPE type, int arg1, int arg2);

  /// Adds a node, or only sets `active` of the one that has the key. An empty key is made from type and arguments.
  void AddTipsItem(ENUM_TIPS_TYPE type, int arg1, int arg2, bool active, const std::string& parent,
                   std::string key = {});

  void DebugPrint() const;

 private:
  void FixedUpdate() override;
  void OnCreated() override;
  void ClearTree();
  /// Once, however often it is asked before the queue is worked off.
  void Queue(ENUM_TIPS_TYPE type);
  int getTipsCount(const std::string& key);

  /// `parent` is that of the type's configuration node.
  void AddArg1Tips(ENUM_TIPS_TYPE type, const std::string& parent);
  /// Whether any was lit.
  bool AddArg2Tips(ENUM_TIPS_TYPE type, int arg1, const std::string& parent);
  void AddIfLit(ENUM_TIPS_TYPE type, int arg1);
  /// The second level under `parent` and, if any of it is lit, the first-level node.
  void AddBothLevels(ENUM_TIPS_TYPE type, int arg1, const std::string& parent, bool countsItself = true);
  void AddEquipSlotTips(ENUM_TIPS_TYPE type, const std::string& parent);
  void AddStampSlotTips(ENUM_TIPS_TYPE type, const std::string& parent);
  void AddStoryChapterTips();
  void AddSevenDayTips(const std::string& parent);
  void AddQuestTips(ENUM_TIPS_TYPE type, int catalog, const std::string& parent);

  /// Notes when the judged types' answers may change with no store event; `filter` as for `UpdateTipsDict`.
  void WatchTimes(ENUM_TIPS_TYPE filter);

  /// Seconds since the queue was last looked at.
  float timer_ = 0;
  std::vector<ENUM_TIPS_TYPE> update_list_;
  /// The types to judge again once the game's clock reaches their moment.
  std::map<ENUM_TIPS_TYPE, DateTime> wake_at_;
  std::map<std::string, std::vector<ENUM_TIPS_TYPE>> storage_for_tips_;

  OrderedMap<std::string, TipsItem> tips_dict_;
  /// The children's keys by parent key.
  std::unordered_map<std::string, std::vector<std::string>> tips_parent_;
  /// Numbers the roll-ups, so that each counts a subtree once.
  int roll_up_ = 0;
  /// Equipment scores by item record id.
  std::unordered_map<int, int> item_score_;
  /// Set while the tree is judged.
  tips::Memo* memo_ = nullptr;
};

}  // namespace tavu
