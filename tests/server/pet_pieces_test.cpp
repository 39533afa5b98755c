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

/// A character of that level who holds that many of the bear's pieces.
void Hold(LiveServer& server, int level, int pieces) {
  server.Arrange([=](Player me) {
    me.SetLevel(level);
    me.Give(kBearPiece, pieces);
  });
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
  Hold(server, 4, 9);
  EXPECT_EQ(Summon(kBearPiece), ErrorCode::NotEnough) << "nine of ten";
  EXPECT_FALSE(Owns(kBear));
  EXPECT_EQ(Held(kBearPiece), 9);
  Hold(server, 4, 1);
  EXPECT_EQ(Summon(kBearPiece), ErrorCode{});
  EXPECT_TRUE(Owns(kBear));
  EXPECT_EQ(Held(kBearPiece), 0);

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
  Hold(server, 9, 20);
  EXPECT_EQ(Summon(kBearPiece), ErrorCode::NotAllowed) << "level 9";
  EXPECT_FALSE(Owns(kBear));
  EXPECT_EQ(Held(kBearPiece), 20);
  Hold(server, 10, 0);
  EXPECT_EQ(Summon(kBearPiece), ErrorCode{});
  EXPECT_TRUE(Owns(kBear));
  EXPECT_EQ(Held(kBearPiece), 0);
}

}  // namespace
}  // namespace tavu
