/*
 * Tests BaseDatabase on its own, with bare assets and JSON text, and then DatabaseManager loading
 * several databases from a temporary folder over a number of frames. The manager is a singleton
 * whose load is asynchronous, so its test steps frames until Inited before it looks at the
 * results.
 */
#include "data/databases/database.h"

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/engine.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/engine/temp_data_folder.h"

namespace tavu {
namespace {

using Database = BaseDatabase<BaseDatabaseAsset>;

Ref<BaseDatabaseAsset> Asset(int id) { return MakeRef<BaseDatabaseAsset>(id, ""); }

TEST(Database, AllocatesIdsAndSorts) {
  Database database;
  EXPECT_EQ(database.GetNextId(), 1);
  for (const int id : {4, -1, 2, 1}) database.Add(Asset(id));
  // The lowest free positive id is 3, as 1 and 2 are taken; GetNextId instead goes one past the
  // highest, 4 + 1 = 5.
  EXPECT_EQ(database.GetFirstAvaliableId(), 3);
  EXPECT_EQ(database.GetNextId(), 5);
  EXPECT_FALSE(database.ContainDuplicateIds());

  database.Sort();
  EXPECT_EQ(database.GetAtIndex(0)->Id, -1);
  EXPECT_EQ(database.GetAtIndex(3)->Id, 4);
  EXPECT_FALSE(database.GetAtIndex(4));
}

TEST(Database, NeverFindsARecordThatWasRenumberedOrTakenOut) {
  Database database;
  for (const int id : {7, 2, 3}) database.Add(Asset(id));
  // The id is changed on the record itself, without a call to the database, so a lookup cannot
  // rely on the id a record was added under.
  database.GetById(7)->Id = 9;
  EXPECT_FALSE(database.GetById(7));
  EXPECT_EQ(database.GetById(9), database.GetAtIndex(0));

  database.Replace(1, Asset(5));
  EXPECT_FALSE(database.GetById(2));
  database.RemoveAt(0);
  EXPECT_FALSE(database.GetById(9));
  database.Clear();
  EXPECT_FALSE(database.GetById(3));
}

TEST(Database, AFaultyRecordIsNamedAndLeftOut) {
  const ExpectedError row("things.json, row 2 (id 5)");
  const ExpectedError file("broken.json");
  Database database;
  // Row 2 has an unknown field and is skipped, while row 3 after it is still read, which gives the
  // count of 2. Rows are numbered from 1 in the message. The broken second file adds nothing and
  // takes nothing away.
  database.ReadRecords(R"([{"id": 1, "name": "One"}, {"id": 5, "colour": 2}, {"id": 6}])", "things.json");
  database.ReadRecords("[{", "broken.json");
  EXPECT_EQ(database.Count(), 2);
  EXPECT_EQ(database.GetById(1)->Name, "One");
}

// Counts the patch calls, so that a database patched twice shows up.
struct Patched : Database {
  void UpdateByPrototype() override { ++patches; }
  int patches = 0;
};
struct Items : Patched {
  static constexpr std::string_view kFileName = "ItemDatabase";
};
struct Skills : Patched {
  static constexpr std::string_view kFileName = "skillDatabase";
};
struct Characters : Patched {
  static constexpr std::string_view kFileName = "CharacterDatabase";
};
struct Pets : Patched {
  static constexpr std::string_view kFileName = "PetDatabase";
};

TEST(DatabaseManager, LoadsTheStartUpSetInOrderAndReportsOnlyRequiredGaps) {
  const TempDataFolder folder;
  files::Write(folder.Path() / "databases/ItemDatabase.json", R"([{"id": 1}])");
  files::Write(folder.Path() / "databases/PetDatabase.json", R"([{"id": 2}])");
  RegisterEngine();
  Assets::SetRoot(folder.Path());
  DatabaseManager& manager = DatabaseManager::Instance();
  // Registered with Items last, yet Items must come first in Databases(): the order of loading is
  // not the order of registration. Four types are registered but three are listed, and only two
  // have files.
  manager.Register<Pets, Characters, Skills, Items>();

  manager.InitDatabases();
  // Fetched while the load is still under way; the same object must end up with its one record and
  // a single patch.
  const Pets& early = manager.Get<Pets>();
  StepFrames();
  manager.InitDatabases();  // While the first load runs: a second would list and patch each database twice.
  ASSERT_TRUE(StepUntil([&] { return manager.Inited(); }));

  ASSERT_EQ(manager.Databases().size(), 3u);
  EXPECT_EQ(manager.Databases()[0].Get(), &manager.Get<Items>());
  const ExpectedError gap("Database is null!");
  manager.UpdateByPrototype();
  EXPECT_EQ(early.patches, 1);
  EXPECT_EQ(early.Count(), 1);
  EXPECT_EQ(manager.Get<Skills>().Count(), 0);
}

}  // namespace
}  // namespace tavu
