/*
 * Pins the encoded bytes of ConfigPack, its behaviour on damaged input, and how DataManager moves
 * tables between text, the PrototypeStorage singleton and a snapshot file. Packs are compared
 * through Entries, which flattens them to name and text pairs in the order that Tables gives. The
 * last test checks totals of the protocol operation table instead.
 */
#include "data/config_pack.h"

#include "data/local_pack.h"
#include "data/wire/operation_table.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/temp_data_folder.h"

namespace tavu {
namespace {

using namespace std::string_literals;

std::vector<std::pair<std::string, std::string>> Entries(const ConfigPack& pack) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (const auto& [field, table] : pack.Tables()) entries.emplace_back(field, table->text);
  return entries;
}

TEST(ConfigPack, KeepsItsByteLayoutAndRoundTripsInBothForms) {
  ConfigPack pack;
  // The `s` suffix matters: these literals hold zero bytes, and a plain C string would end at the
  // first one. After the tag come a four-byte count, low byte first, then for an entry a one-byte
  // name length, the name, a four-byte text length and the text.
  EXPECT_EQ(pack.EncodeLzf(), "\4lzfc\0\0\0\0"s);
  pack.Set("k", "x");
  EXPECT_EQ(pack.EncodeLzf(), "\4lzfc\1\0\0\0\1k\1\0\0\0x"s);

  pack.Set(std::string(200, 'n'), "名" + std::string(5000, 'v'));
  // Taken before "empty" is set, because the two forms differ: the LZF form brings an empty table
  // back, the zip form leaves it out.
  const auto filled = Entries(pack);
  pack.Set("empty", "");
  EXPECT_EQ(Entries(ConfigPack::Decode(pack.EncodeLzf(), "")), Entries(pack));
  EXPECT_EQ(Entries(ConfigPack::Decode(pack.EncodeZip("408937"), "408937")), filled);
}

TEST(ConfigPack, DamageKeepsTheEntriesBeforeIt) {
  // The count claims 2147483647 entries but one whole entry follows, so decoding has to stop where
  // the bytes do.
  const std::string first = "\4lzfc\xff\xff\xff\x7f\1k\1\0\0\0x"s;
  // In turn: nothing more, a second "k" that must not replace "x", a text length far past the end,
  // two bytes that are not UTF-8, and a name length that never ends.
  for (const std::string& rest :
       {""s, "\1k\1\0\0\0y"s, "\1b\xff\xff\xff\x7f"s, "\1b\2\0\0\0\xff\xff"s, "\xff\xff\xff\xff\xff\xff"s}) {
    const ExpectedError error("pack is damaged");
    EXPECT_THAT(Entries(ConfigPack::Decode(first + rest, "")), ::testing::ElementsAre(::testing::Pair("k", "x")));
  }
  const ExpectedError error("pack is damaged");
  EXPECT_TRUE(ConfigPack::Decode("a foreign file", "").Tables().empty());
}

TEST(ConfigPack, ATableThatDoesNotBindKeepsItsRowsAndItsTextOutOfTheLog) {
  AddTableRows("sdk_setting", R"({"app_key": "old"})");
  // The JSON breaks off inside its string, so binding fails after the text is stored; the old row
  // must survive.
  DataManager::SavePrototype("s_sdk_setting", R"({"app_key": "SECRET)");
  const ExpectedError error("LoadPrototype Error: name=s_sdk_setting");
  ::testing::internal::CaptureStderr();
  DataManager::LoadPrototype("s_sdk_setting");
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::Not(::testing::HasSubstr("SECRET")));
  EXPECT_EQ(PrototypeStorage::Instance().s_sdk_setting->app_key, "old");
  EXPECT_EQ(DataManager::getConfigMD5("item_config"), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(DataManager::getConfigMD5("unknown_config"), "");
}

TEST(ConfigPack, ASnapshotRestoresTheStore) {
  const TempDataFolder folder;
  PrototypeStorage& tables = PrototypeStorage::Instance();
  AddTableRows("item_config", R"([{"id": 7, "name": "Rope"}])");
  AddTableRows("package_setting", R"({"initial_size": 9})");
  ASSERT_TRUE(DataManager::savetofile("tools", "all.json"));
  tables.dict_item_config.Clear();
  tables.s_package_setting = nullptr;
  // Added after the save, so the snapshot has no such row: loading must leave it alone.
  AddTableRows("shop_config", R"([{"id": 1}])");

  ASSERT_TRUE(DataManager::Loadfromfile(folder.Path() / "tools/all.json"));
  EXPECT_EQ(tables.dict_item_config.Get(7)->name, "Rope");
  EXPECT_EQ(tables.s_package_setting->initial_size, 9);
  EXPECT_EQ(tables.dict_shop_config.Count(), 1);
}

TEST(OperationTable, HoldsEveryOperationWithItsBlockAndRetry) {
  const auto table = ProtocolHelper::Operations();
  EXPECT_EQ(table.size(), 272U);
  EXPECT_EQ(std::ranges::count(table, BlockType::Counted, &Operation::Block), 16);
  EXPECT_EQ(std::ranges::count(table, 0, &Operation::RetryType), 11);
  // An unknown name gives 0, which is also the retry type of 11 listed operations, so 0 does not
  // prove that a name exists.
  EXPECT_EQ(ProtocolHelper::getRetryTypeFromProtocol("NoSuchThing"), 0);
}

}  // namespace
}  // namespace tavu
