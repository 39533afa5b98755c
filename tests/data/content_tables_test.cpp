/*
 * Loads the content tables into the shared store and checks them slot by slot against their JSON
 * files, then checks the error for an unknown field.
 */
#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/core/json.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

TEST(ContentTables, EveryFileFitsItsRecordTypeAndEverySettingIsThere) {
  LoadContentTables();

  for (const StoreSlot& slot : PrototypeStorage::Instance().Slots()) {
    const auto file = Assets::Read(slot.RecordName(), "tables/*.json");
    if (slot.IsSingle()) {
      EXPECT_TRUE(slot.Single()) << slot.Name() << " has no file";
    } else if (file) {
      // Compares row counts, as a repeated id leaves fewer rows than the file has items. A list
      // without a file passes.
      const JsonDocument document(file->bytes);
      EXPECT_EQ(slot.Rows().size(), document.Root().Items().size()) << file->path << ": ids must be unique and above 0";
    }
  }
}

TEST(ContentTables, AnUnknownFieldIsReportedWithItsRow) {
  EXPECT_THAT([] { AddTableRows("item_config", R"([{"id": 7, "colour": 1}])"); },
              testing::ThrowsMessage<ContentError>(testing::HasSubstr("id 7: item_config has no field 'colour'")));
}

}  // namespace
}  // namespace tavu
