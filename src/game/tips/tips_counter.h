#pragma once

#include <string_view>

namespace tavu {

/// Counts the lit red dots for the panels, which show none without it.
class ITipsCounter {
 public:
  static inline ITipsCounter* current = nullptr;

  /// Builds the tree of reminders anew and judges all of it.
  virtual void CreateTipsDict() = 0;
  virtual int getTipsValue(std::string_view key) const = 0;
  virtual int getTipsValue(int type, int arg1, int arg2) const = 0;
  /// The bag holds something better than what is worn.
  virtual bool hasNewEquip() const = 0;

 protected:
  ~ITipsCounter() = default;
};

}  // namespace tavu
