#pragma once

#include <cstddef>
#include <string_view>

namespace tavu::server {

namespace income_keys {

struct KeyRun {
  int first;
  std::string_view keys;
};

inline constexpr KeyRun kRuns[] = {
#define KEYS(first, keys) {first, keys},
#include "data/conditions/short_keys.def"
#undef KEYS
};

/// The income sources' runs: from the one that opens with "normal_time" to the next run that counts from 1 again.
consteval std::size_t FirstRun() {
  for (std::size_t run = 0; run < std::size(kRuns); ++run) {
    if (kRuns[run].first == 1 && kRuns[run].keys.starts_with("normal_time ")) return run;
  }
  return std::size(kRuns);
}

consteval int IdOf(std::string_view key) {
  const std::size_t first = FirstRun();
  for (std::size_t run = first; run < std::size(kRuns) && (run == first || kRuns[run].first != 1); ++run) {
    std::string_view keys = kRuns[run].keys;
    for (int value = kRuns[run].first; !keys.empty(); ++value) {
      const std::size_t space = keys.find(' ');
      if (keys.substr(0, space) == key) return value;
      keys = space == std::string_view::npos ? std::string_view() : keys.substr(space + 1);
    }
  }
  return 0;
}

}  // namespace income_keys

/// Why a grant came, as the short key of an income source such as "shop_buy". The key is looked up when the server is
/// built: a key the table lacks would reach the client as source 0, which it shows nowhere.
class IncomeSource {
 public:
  /// No source: the grant is not listed among the player's awards.
  constexpr IncomeSource() = default;
  consteval IncomeSource(const char* key) : IncomeSource(std::string_view(key)) {}
  consteval IncomeSource(std::string_view key) : id_(income_keys::IdOf(key)) {
    if (id_ == 0) throw "not an income source's short key";
  }

  constexpr bool empty() const { return id_ == 0; }
  /// `temp_bag_info::source`.
  constexpr int Id() const { return id_; }

 private:
  int id_ = 0;
};

static_assert(IncomeSource("normal_time").Id() == 1 && IncomeSource("equip_fullbag_sold_get").Id() == 33 &&
              IncomeSource("chest_normal").Id() == 81 && IncomeSource("guild_battle_income").Id() == 111);

}  // namespace tavu::server
