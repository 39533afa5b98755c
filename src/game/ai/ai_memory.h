#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tavu {

class Character;
class Skill;

/// Named values of one type. A name may stand for a single entry and, apart from it, for a list with its scores.
template <class T>
class AIMemory {
 public:
  void AddParam(const std::string& name, T value) { params_[name] = std::move(value); }
  bool HasParam(const std::string& name) const { return params_.contains(name); }
  /// Zero or empty when it is missing.
  T GetParam(const std::string& name) const { return HasParam(name) ? params_.at(name) : T{}; }

  void AddParamToList(const std::string& name, T value) { GetListParam(name).push_back(std::move(value)); }
  /// Made, with its scores, when it is missing.
  std::vector<T>& GetListParam(const std::string& name) {
    listScores_.try_emplace(name);
    return listParams_[name];
  }

  /// Null when there are none.
  const std::vector<float>* GetScores(const std::string& name) const {
    return listScores_.contains(name) ? &listScores_.at(name) : nullptr;
  }
  void SetScore(const std::string& name, std::size_t index, float score) {
    std::vector<float>& scores = listScores_[name];
    if (scores.size() <= index) scores.resize(index + 1);
    scores[index] = score;
  }
  void ResetScores(const std::string& name) {
    if (listScores_.contains(name)) std::ranges::fill(listScores_[name], 0.0f);
  }

  /// Empties that list, or without a name drops them all. Single entries and scores stay.
  void Clear(const std::string& name = {}) {
    if (name.empty()) {
      listParams_.clear();
    } else if (listParams_.contains(name)) {
      listParams_[name].clear();
    }
  }

 private:
  std::map<std::string, T> params_;
  std::map<std::string, std::vector<T>> listParams_;
  std::map<std::string, std::vector<float>> listScores_;
};

/// The blackboard through which the nodes of one character's utility AIs talk.
struct AIMemoryManager {
  /// Drops every list.
  void Recycle() {
    MemoryVector3.Clear();
    MemoryInt.Clear();
    MemoryFloat.Clear();
    MemoryString.Clear();
    MemoryChara.Clear();
    MemorySkill.Clear();
  }

  AIMemory<int> MemoryInt;
  AIMemory<float> MemoryFloat;
  AIMemory<std::string> MemoryString;
  AIMemory<Vec3> MemoryVector3;
  AIMemory<Handle<Character>> MemoryChara;
  AIMemory<Ref<Skill>> MemorySkill;
};

}  // namespace tavu
