#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/records/containers.h"
#include "data/records/records.h"
#include "server/core/income_source.h"
#include "server/core/refusal.h"

namespace tavu::server {

class Request;

/// The `buff_info::buff_type` of a bonus that the server grants for a while: a quick battle's march, a friend's help.
inline constexpr int kSystemBuff = 2;

/// One character's records during a request, as the client's own record types. Edit them in place: every list of the
/// requester's that has changed goes back whole with the reply.
class Player {
 public:
  Player(Request& request, int id) : request_(&request), id_(id) {}

  int Id() const { return id_; }
  bool Exists() const { return !Rows<character_info>().empty(); }
  /// Refuses the request if there is no such character.
  character_info& Info() const;

  /// The character's one record of that type, made with its defaults on first use.
  template <class T>
  T& One() const {
    const Ref<T> row = Rows<T>().First();
    return row ? *row : Add<T>();
  }
  template <class T>
  RecordList<T> Rows() const {
    return RecordList<T>(Rows(T::StaticType()));
  }
  /// A new row whose key field names this character and whose `id`, if that is another field, is fresh.
  template <class T>
  T& Add() const {
    return static_cast<T&>(Add(T::StaticType()));
  }
  /// `me.FindOrAdd(&skill_info::skill_id, 7)`.
  template <class T>
  T& FindOrAdd(int T::* field, int value) const {
    if (const Ref<T> row = Rows<T>().Find(field, value)) return *row;
    T& added = Add<T>();
    added.*field = value;
    return added;
  }
  AnyRecordList Rows(const TypeInfo& type) const;
  Record& Add(const TypeInfo& type) const;

  // An `id` is a currency, a counter or any other condition id, or an item.

  /// Items count unless they are worn.
  int Amount(int id) const;
  /// Evaluates a condition expression such as "(level>=5)&(gold>=100)".
  bool Meets(std::string_view conditions) const;

  /// Takes the price, or refuses the request.
  void Pay(int id, int num) const;
  /// "(gold,100)&(390001,2)"
  void Pay(std::string_view costs, int times = 1) const;

  /// With a `source`, the reward is listed in the reply's temporary bag, for the client to show. Experience raises the
  /// level; equipment gets a row for each piece, and a piece that finds the bag full is sold for its `fullbag_gold`
  /// instead: the client shows no more than the bag holds. Gives back the item rows that took the grant: none for a
  /// currency, a counter or a piece sold.
  std::vector<Ref<item_info>> Give(int id, int num, IncomeSource source = {}) const;
  void Give(std::string_view rewards, IncomeSource source = {}, int times = 1) const;
  /// Rolls a loot string such as "(20001*(1~3)@1),[1=0.2]".
  void GiveRolled(std::string_view loot, IncomeSource source = {}) const;

  /// As many pieces lie unworn in the bag as it has room for.
  bool IsEquipmentBagFull() const;
  /// Refuses a purchase whose pieces of equipment the bag has no room for, so that nothing bought is sold at once.
  void RequireRoomFor(int id, int num) const;
  /// The same for every entry of "(id,num)&(id,num)", bought `times` over.
  void RequireRoomFor(std::string_view items, int times = 1) const;

  void SetLevel(int level) const;

  /// Shows what was given in the player's award list; null where there is nobody to tell. An adjuster that keeps
  /// its own count calls it, as `Give` can't tell whether the adjuster gave items that announce themselves.
  temp_bag_info* Announce(int id, int num, IncomeSource source) const;

 private:
  int* Counter(int id) const;
  std::vector<Ref<item_info>> GiveItem(int id, int num, IncomeSource source) const;
  Ref<item_info> AddItem(const item_config& config) const;
  std::int64_t UnwornPieces() const;
  /// `num` of `id` as pieces of equipment: 0 unless it is equipment or becomes some.
  std::int64_t PiecesIn(int id, std::int64_t num) const;
  void RequireRoomForPieces(std::int64_t pieces) const;
  void SellForFullBag(const item_config& config, int num, bool announced) const;
  void SpendExperience() const;

  Request* request_;
  int id_;
};

}  // namespace tavu::server
