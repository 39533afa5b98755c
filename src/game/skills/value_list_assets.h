#pragma once

#include <string>
#include <vector>

#include "data/databases/database.h"
#include "engine/core/math.h"

namespace tavu {

/// A record whose settings lie in six lists, at indices that its kind fixes.
/// Reading beyond the end of a list gives the default value; writing there pads it.
class ValueListAssets : public BaseDatabaseAsset {
  TAVU_REFLECTED(ValueListAssets);

  std::string GetParamName(int index) const { return Get(Names, index); }
  int GetParamInt(int index) const { return Get(ValuesInt, index); }
  float GetParamFloat(int index) const { return Get(ValuesFloat, index); }
  bool GetParamBool(int index) const { return Get(ValuesBool, index); }
  std::string GetParamTemplate(int index) const { return Get(Templates, index); }
  Vec3 GetParamVector3(int index) const { return Get(Vectors, index); }

  void SetParamName(int index, const std::string& name) { Set(Names, index, name); }
  void SetParamInt(int index, int value) { Set(ValuesInt, index, value); }
  void SetParamFloat(int index, float value) { Set(ValuesFloat, index, value); }
  void SetParamBool(int index, bool value) { Set(ValuesBool, index, value); }
  void SetParamTemplate(int index, const std::string& prefab) { Set(Templates, index, prefab); }
  void SetParamVector3(int index, Vec3 value) { Set(Vectors, index, value); }

  std::vector<std::string> Names;
  std::vector<int> ValuesInt;
  std::vector<float> ValuesFloat;
  std::vector<bool> ValuesBool;
  /// Names of prefabs; empty for none.
  std::vector<std::string> Templates;
  std::vector<Vec3> Vectors;

 private:
  template <class T>
  static T Get(const std::vector<T>& list, int index) {
    return index >= 0 && index < std::ssize(list) ? T(list[index]) : T{};
  }
  template <class T>
  static void Set(std::vector<T>& list, int index, const T& value) {
    if (index < 0) return;
    if (index >= std::ssize(list)) list.resize(index + 1, T{});
    list[index] = value;
  }
};

}  // namespace tavu
