/*
 * Keeps running cost and count tables per name for requests and for store updates, and prints the
 * leaders of each. A Record call returns at once while its switch is off; otherwise it updates the
 * four measures through Add and sorts again. Text relies on that order and simply takes the first
 * entries. The tables are static and outlive the component, so enabling it again continues the old
 * figures.
 */
#include "tools/meters/protocol_profile.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/gui/immediate.h"
#include "tools/console/drawn_components.h"

namespace tavu {

TAVU_REFLECT(ProtocolProfile, Component);

namespace {

// Clear of the protocol test console below it.
constexpr Rect kArea{{10, 10}, {510, 390}};
constexpr Color kTextColor{0, 0.5f, 0.5f, 1};
constexpr size_t kTopLines = 3;

/// The four measures of requests or of store updates.
struct Measures {
  ProtocolProfile::Table<float>& avg_cost;
  ProtocolProfile::Table<float>& total_cost;
  ProtocolProfile::Table<int>& total_count;
  ProtocolProfile::Table<float>& cost_max;
};

Measures Protocol() {
  return {ProtocolProfile::protocol_avg_cost, ProtocolProfile::protocol_total_cost,
          ProtocolProfile::protocol_total_count, ProtocolProfile::protocol_cost_max};
}

Measures Storage() {
  return {ProtocolProfile::storage_avg_cost, ProtocolProfile::storage_total_cost, ProtocolProfile::storage_total_count,
          ProtocolProfile::storage_cost_max};
}

/// The same entries, largest value first; equal values keep their order.
template <class T>
void SortDescending(ProtocolProfile::Table<T>& table) {
  std::vector<std::pair<std::string, T>> entries(table.begin(), table.end());
  std::ranges::stable_sort(entries, [](const auto& a, const auto& b) { return a.second > b.second; });
  ProtocolProfile::Table<T> sorted;
  for (auto& [name, value] : entries) sorted.emplace(std::move(name), value);
  table = std::move(sorted);
}

// Times of 10 and then 30 for one name give a total of 40, a count of 2, a maximum of 30 and an
// average of 20. The total and the count must be updated before the average that divides them.
void Add(const Measures& measures, std::string_view name, float time) {
  const std::string key(name);
  measures.total_cost[key] += time;
  measures.total_count[key] += 1;
  // The contains test gives a new name its entry even when the first time is 0.
  if (!measures.cost_max.contains(key) || time > measures.cost_max.at(key)) measures.cost_max[key] = time;
  measures.avg_cost[key] = measures.total_cost[key] / static_cast<float>(measures.total_count[key]);
}

// The total cost is left unsorted, since Section doesn't print it.
void Sort(const Measures& measures) {
  SortDescending(measures.total_count);
  SortDescending(measures.cost_max);
  SortDescending(measures.avg_cost);
}

template <class T>
std::string TopLines(const ProtocolProfile::Table<T>& table) {
  std::string lines;
  size_t shown = 0;
  for (const auto& [name, value] : table) {
    // Stops on reaching the fourth entry; a table with fewer names just gives fewer lines.
    if (shown++ == kTopLines) break;
    lines += "[" + name + "]:" + ToText(value) + "\n";
  }
  return lines;
}

std::string Section(const Measures& measures) {
  return "====MOST USE====\n" + TopLines(measures.total_count) + "====MOST COST====\n" + TopLines(measures.cost_max) +
         "====AVG TOP 3====\n" + TopLines(measures.avg_cost);
}

}  // namespace

void ProtocolProfile::RecordProtocol(std::string_view protocol_name, float time) {
  if (!record_protocol_profile) return;
  Add(Protocol(), protocol_name, time);
  SortProtocolDict();
}

void ProtocolProfile::RecordStorage(std::string_view protocol_name, float time) {
  if (!record_storage_profile) return;
  Add(Storage(), protocol_name, time);
  SortStorageDict();
}

void ProtocolProfile::SortProtocolDict() { Sort(Protocol()); }

void ProtocolProfile::SortStorageDict() { Sort(Storage()); }

std::string ProtocolProfile::Text() {
  return "=====PROTOCOL PROFILE=====\n" + Section(Protocol()) + "=====PROTOCOL PROFILE END=====\n" +
         "=====STORAGE PROFILE=====\n" + Section(Storage()) + "=====STORAGE PROFILE END=====\n";
}

void ProtocolProfile::Draw() {
  if (immediate::BeginWindow("Protocol profile", kArea)) immediate::Label(Text(), kTextColor);
  immediate::EndWindow();
}

void ProtocolProfile::OnEnabled() {
  record_protocol_profile = record_storage_profile = true;
  // Drawing also needs the pass that RegisterMeters adds; this only puts the component on its
  // list.
  DrawnComponents<ProtocolProfile>::Add(this);
}

void ProtocolProfile::OnDisabled() {
  record_protocol_profile = record_storage_profile = false;
  DrawnComponents<ProtocolProfile>::Remove(this);
}

}  // namespace tavu
