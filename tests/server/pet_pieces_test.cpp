#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

constexpr int kBear = 302, kTurtle = 303, kPhoenix = 306;
constexpr int kBearPiece = 500302, kTurtlePiece = 500303, kPhoenixCard = 510306;

int Held(int item) {
  const Ref<item_info> row = DataStorage::Instance().my_item_info_arr.Find(&item_info::item_id, item);
  return row ? row->amount : 0;
}

bool Owns(int pet) { return DataStorage::Instance().my_pet_info_arr.Find(&pet_info::pet_id, pet) != nullptr; }

ErrorCode Summon(int piece) {
  Protocol_character::PetCombine(piece);
  return static_cast<ErrorCode>(AwaitReplies());
}

/// Summons the bear at that level with that many more of its pieces held: it comes only when summoned, and the pieces
/// left are counted.
void SummonBear(LiveServer& server, int level, int more, ErrorCode outcome, int left, const char* why) {
  server.Arrange([=](Player me) {
    me.SetLevel(level);
    me.Give(kBearPiece, more);
  });
  EXPECT_EQ(Summon(kBearPiece), outcome) << why;
  EXPECT_EQ(Owns(kBear), outcome == ErrorCode{}) << why;
  EXPECT_EQ(Held(kBearPiece), left) << why;
}

// The storage passes over rows of no count or of one when it counts what a kind needs: a kind with none of several
// pieces is offered with nothing held, and one whose first row has no count asks the count of its row of several.
TEST(PetPieces, ARowOfNoCountCostsWhatTheStorageAsksAndACardStillCostsItself) {
  server::ServerOptions options;
  options.tables.emplace("pet_piece_config", R"json([
    {"id": 500302, "pet_id": 302, "piece_count": 0}, {"id": 500307, "pet_id": 302, "piece_count": 10},
    {"id": 500303, "pet_id": 303, "piece_count": 0}, {"id": 510306, "pet_id": 306, "piece_count": 1}])json");
  LiveServer server(options);
  server.EnterNewCharacter();
  SummonBear(server, 4, 9, ErrorCode::NotEnough, 9, "nine of ten");
  SummonBear(server, 4, 1, ErrorCode{}, 0, "ten");

  EXPECT_EQ(Summon(kTurtlePiece), ErrorCode{}) << "offered with none held";
  EXPECT_TRUE(Owns(kTurtle));

  EXPECT_EQ(Summon(kPhoenixCard), ErrorCode::NotEnough) << "no card is held";
  EXPECT_FALSE(Owns(kPhoenix));
}

// The storage lists a kind only from its unlock level, and so only then offers to summon it.
TEST(PetPieces, AKindIsSummonedOnlyFromItsUnlockLevel) {
  server::ServerOptions options;
  options.tables.emplace("pet_config",
                         R"json([{"id": 301, "rare": 2}, {"id": 302, "rare": 2, "unlock_level": 10}])json");
  LiveServer server(options);
  server.EnterNewCharacter();
  SummonBear(server, 9, 20, ErrorCode::NotAllowed, 20, "level 9");
  SummonBear(server, 10, 0, ErrorCode{}, 0, "level 10");
}

}  // namespace
}  // namespace tavu
