/*
 * Gives access to a node's members by text name, through a list of entries that pair a name with a
 * getter and a setter. The `Add` overloads bring differently typed members into that one form, and
 * `Adopt` merges in a sub-object's list. `Get` and `Set` both search through `FindReachable`, so
 * they agree on which names exist. The entries capture references, so the described node must
 * outlive the list.
 */
#include "game/skills/game_parameters.h"

#include <algorithm>

#include "engine/core/math.h"

namespace tavu {

std::optional<float> NumberOf(const ParameterValue& value) {
  if (const float* real = std::get_if<float>(&value)) return *real;
  if (const int* whole = std::get_if<int>(&value)) return static_cast<float>(*whole);
  return std::nullopt;
}

std::vector<std::string> GameParameters::Names() const {
  std::vector<std::string> names;
  for (const Entry& entry : entries_) names.push_back(entry.name);
  return names;
}

std::string GameParameters::Resolve(std::string_view name, int position) const {
  if (name.empty()) return position >= 0 && position < std::ssize(entries_) ? entries_[position].name : "";
  // Without a dot, `rfind` gives `npos`, and adding 1 wraps to 0, which keeps the whole name. An
  // unlisted "Node.Radius" becomes "Radius", which is not looked up again here.
  return std::string(FindReachable(name) ? name : name.substr(name.rfind('.') + 1));
}

const GameParameters::Entry* GameParameters::FindReachable(std::string_view name) const {
  const auto found = std::ranges::find(entries_, name, &Entry::name);
  // Only the first entry of a name counts. The pointer is into `entries_`, so adding an entry may
  // invalidate it.
  return found != entries_.end() && found->get ? &*found : nullptr;
}

ParameterValue GameParameters::Get(std::string_view name) const {
  const Entry* entry = FindReachable(name);
  return entry ? entry->get() : ParameterValue();
}

bool GameParameters::Set(std::string_view name, const ParameterValue& value) {
  const Entry* entry = FindReachable(name);
  if (entry) entry->set(value);
  return entry != nullptr;
}

void GameParameters::Add(std::string_view name, float& member) {
  Add(name, [&member] { return member; }, [&member](float value) { member = value; });
}

void GameParameters::Add(std::string_view name, int& member) {
  // A bool or a string matches neither branch and leaves the member as it was, though `Set` still
  // returns true.
  const auto set = [&member](const ParameterValue& value) {
    if (const int* whole = std::get_if<int>(&value)) member = *whole;
    if (const float* real = std::get_if<float>(&value)) member = TruncateToInt(*real);
  };
  entries_.push_back({std::string(name), [&member] { return member; }, set});
}

void GameParameters::Add(std::string_view name, ParameterValue& member) {
  entries_.push_back(
      {std::string(name), [&member] { return member; }, [&member](const ParameterValue& value) { member = value; }});
}

void GameParameters::Add(std::string_view name, std::function<float()> get, std::function<void(float)> set) {
  const auto setNumber = [set = std::move(set)](const ParameterValue& value) {
    if (const std::optional<float> number = NumberOf(value)) set(*number);
  };
  entries_.push_back({std::string(name), std::move(get), setNumber});
}

void GameParameters::Adopt(std::string_view typeName, GameParameters inner, bool isReachable) {
  for (Entry& entry : inner.entries_) {
    // A name has only the innermost type before it, however deep that lies.
    if (entry.name.find('.') == std::string::npos) entry.name = std::string(typeName) + "." + entry.name;
    entries_.push_back(isReachable ? std::move(entry) : Entry{entry.name, nullptr, nullptr});
  }
}

}  // namespace tavu
