/*
 * Compares FirstRowByKey, an index that is never told of changes, with a plain walk over the same
 * rows while random edits are made to a list and a map. The second test covers what lets a reader
 * notice such edits: version numbers that differ between lists and move on with a change. Copies
 * of a list share its rows and its version, and both tests rely on that.
 */
#include "data/records/containers.h"

#include <gmock/gmock.h>

#include <optional>
#include <random>

#include "data/records/records.h"

namespace tavu {
namespace {

Ref<pet_info> Pet(int kind, int friendId) {
  auto pet = MakeRef<pet_info>();
  pet->pet_id = kind;
  pet->friend_id = friendId;
  return pet;
}

// An empty result keeps the row out of the index, so a pet with a friend id must not hide a later
// one of the same kind.
std::optional<int> OwnKind(const pet_info& pet) {
  return pet.friend_id == 0 ? std::optional(pet.pet_id) : std::nullopt;
}

Ref<pet_info> WalkFor(const RecordList<pet_info>& pets, int kind) {
  return pets.Find([&](const pet_info& pet) { return pet.friend_id == 0 && pet.pet_id == kind; });
}

TEST(Containers, AnIndexFindsWhatAWalkInOrderFindsAcrossEveryChangeOfTheRows) {
  // The fixed seed makes a failing step come up again in the same build; SCOPED_TRACE names that
  // step.
  std::mt19937 random(46);
  const auto draw = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
  RecordList<pet_info> pets;
  RecordMap<pet_info> byId;
  FirstRowByKey<pet_info> listIndex;
  FirstRowByKey<pet_info> mapIndex;
  for (int step = 0; step < 3000; ++step) {
    SCOPED_TRACE(step);
    RecordList<pet_info> copy = pets;  // Changes made through a copy are the list's own.
    switch (draw(8)) {
      case 0:
      case 1:
      case 2:
        copy.Add(Pet(draw(12), draw(3) == 0 ? 5 : 0));
        break;
      case 3:
        // The range includes Count() itself, so some draws point one past the end and must remove
        // nothing. The added 1 also keeps the range valid for an empty list.
        copy.RemoveAt(draw(pets.Count() + 1));
        break;
      case 4:
        if (draw(10) == 0) pets.Clear();
        break;
      case 5:
        // The store's slot is given a new list, which may be built where a freed one was.
        if (draw(10) == 0) pets = RecordList<pet_info>(AnyRecordList({Pet(draw(12), 0), Pet(draw(12), 0)}));
        break;
      case 6:
        byId.Set(draw(20), Pet(draw(12), draw(3) == 0 ? 5 : 0));
        break;
      default:
        byId.Remove(draw(20));
        break;
    }
    for (int kind = 0; kind < 12; ++kind) {
      // With 12 kinds, duplicates are common, and the index must give the very same first row as
      // the walk, or null where the walk finds none.
      ASSERT_EQ(listIndex.Find(pets, kind, OwnKind), WalkFor(pets, kind)) << kind;
      ASSERT_EQ(mapIndex.Find(byId.AllRows(), kind, OwnKind), byId.Find([&](const pet_info& pet) {
        return pet.friend_id == 0 && pet.pet_id == kind;
      })) << kind;
    }
  }
}

TEST(Containers, NoTwoListsShareAVersionAndEveryChangeMakesANewOne) {
  AnyRecordList first;
  AnyRecordList second;
  EXPECT_NE(first.Version(), second.Version());
  const AnyRecordList copy = first;
  std::uint64_t last = first.Version();
  // Reads the version through the copy and stores it as the new `last`, so a call reports only
  // changes since the call before.
  const auto changed = [&] { return std::exchange(last, copy.Version()) != copy.Version(); };
  first.AddRow(Pet(1, 0));
  EXPECT_TRUE(changed());
  first.RemoveAt(5);
  EXPECT_FALSE(changed()) << "nothing was outside the list";
  first.RemoveAt(0);
  EXPECT_TRUE(changed());
  first.Clear();
  EXPECT_TRUE(changed());
  AnyRecordMap map;
  map.SetRow(1, Pet(1, 0));
  const std::uint64_t added = map.AllRows().Version();
  // The map still holds one row, so its size cannot reveal the change.
  map.SetRow(1, Pet(2, 0));
  EXPECT_NE(map.AllRows().Version(), added) << "a replaced row";
}

}  // namespace
}  // namespace tavu
