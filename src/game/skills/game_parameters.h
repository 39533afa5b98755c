#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tavu {

/// A value that keeps its own type, or none.
using ParameterValue = std::variant<std::monostate, float, int, bool, std::string>;

/// Nothing unless it is a float or an integer.
std::optional<float> NumberOf(const ParameterValue& value);

/// The members of one node that may be read and set by name. It points into the node, so use it and let it go:
///
///     GameParameters::Of(*behaviour, subId).Set("SkillDamage.BaseValue", 12.0f);
class GameParameters {
 public:
  /// `node` has a `DescribeParameters(GameParameters&)`. `subId` picks among sub-objects, such as damage modifiers.
  template <class Node>
  static GameParameters Of(Node& node, int subId = 0) {
    GameParameters parameters(subId);
    node.DescribeParameters(parameters);
    return parameters;
  }

  /// In the order of adding.
  std::vector<std::string> Names() const;
  /// The listed name that a knob means: its own, with or without a class in front, or else the one at `position`.
  std::string Resolve(std::string_view name, int position) const;
  /// None for an unknown name.
  ParameterValue Get(std::string_view name) const;
  /// False for an unknown name. A member that is a number ignores any other value; an integer truncates a float.
  bool Set(std::string_view name, const ParameterValue& value);

  // For `DescribeParameters`.

  int SubId() const { return subId_; }
  void Add(std::string_view name, float& member);
  void Add(std::string_view name, int& member);
  void Add(std::string_view name, ParameterValue& member);
  /// For a number with accessors of its own.
  void Add(std::string_view name, std::function<float()> get, std::function<void(float)> set);
  /// Adds a sub-object's parameters as "TypeName.Member". For a null one the names are listed, but reach nothing.
  template <class T>
  void AddObject(std::string_view typeName, T* object) {
    std::optional<T> standIn;
    GameParameters inner = Of(object ? *object : standIn.emplace(), subId_);
    Adopt(typeName, std::move(inner), object != nullptr);
  }

 private:
  struct Entry {
    std::string name;
    std::function<ParameterValue()> get;
    std::function<void(const ParameterValue&)> set;
  };

  explicit GameParameters(int subId) : subId_(subId) {}

  void Adopt(std::string_view typeName, GameParameters inner, bool isReachable);
  const Entry* FindReachable(std::string_view name) const;

  int subId_;
  std::vector<Entry> entries_;
};

}  // namespace tavu
