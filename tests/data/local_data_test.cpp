/*
 * Covers three static stores: LD for values kept on the device, TD for objects and values held in
 * memory, and CD for rows parsed from CSV by a ConfigSet type. As the stores are shared by the
 * whole process, the tests use a temporary folder, a call to Clear, or a parse that replaces
 * earlier rows.
 */
#include "data/local_data.h"

#include <gmock/gmock.h>

#include "data/config_set.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "engine/device/preferences.h"
#include "engine/engine.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/temp_content.h"
#include "tests/support/engine/temp_data_folder.h"

namespace tavu {
namespace {

TEST(LocalData, HasItsOwnFallbacksAndProtectsTheGuestAccount) {
  const TempDataFolder folder;
  EXPECT_EQ(LD::GetInt("absent"), -1);
  EXPECT_EQ(LD::GetFloat("absent"), -1);
  LD::Set("on", true);
  LD::Set("two", 2);
  // A stored `true` reads back as 1, but a stored 2 does not count as true.
  EXPECT_EQ(LD::GetInt("on"), 1);
  EXPECT_FALSE(LD::GetBool("two"));

  for (const char* key : {"Account-guest", "Account-psw"}) {
    LD::Set(key, "secret");
    EXPECT_EQ(LD::GetString(key), "secret");
    // The account keys read back through LD yet must not appear in the plain preferences.
    EXPECT_FALSE(Preferences::Plain().Has(key));
    LD::Remove(key);
    EXPECT_FALSE(LD::Has(key));
  }
}

struct Named {
  virtual ~Named() = default;
  std::string name = "named";
};
struct Thing {
  virtual ~Thing() = default;
  int weight = 3;
};
// Thing is the second base, so a pointer to it normally differs in address from one to the Sword.
// Reading the object back as another class therefore needs a real cast, which the virtual
// destructors make possible.
struct Sword : Named, Thing {};

TEST(TempData, AnObjectReadsBackAsAnyOfItsClasses) {
  const Ref<Thing> sword = MakeRef<Sword>();
  // Stored through a Ref<Thing>, then read as Named, a class unrelated to Thing except through
  // Sword.
  TD::obj.Set("sword", sword);
  TD::obj.Set("title", "Shop");
  TD::obj.Set("ids", std::vector{1, 2});

  EXPECT_EQ(TD::Object<Thing>("sword"), sword);
  EXPECT_EQ(TD::Object<Named>("sword")->name, "named");
  EXPECT_FALSE(TD::Object<std::string>("sword"));
  EXPECT_EQ(TD::obj.Take<Sword>("sword")->weight, 3);
  EXPECT_FALSE(TD::obj.Contains("sword"));
  EXPECT_EQ(TD::obj.Value<std::string>("title"), "Shop");
  EXPECT_THAT(TD::obj.Value<std::vector<int>>("ids"), testing::ElementsAre(1, 2));

  TD::val.Set("pieces", EmptyPieces::Drop);
  EXPECT_EQ(TD::val.Get<EmptyPieces>("pieces"), EmptyPieces::Drop);
  // Clear empties both stores: the value falls back to the given -1 and the object is gone.
  TD::Clear();
  EXPECT_EQ(TD::val.Get("pieces", -1), -1);
  EXPECT_FALSE(TD::obj.Contains("title"));
}

struct Shape : ConfigSet {
  void Parse(const std::vector<std::string>& itemList, const Columns& idxOf) override {
    // A missing or unreadable id becomes -1, which leaves the row valid only if it has a name.
    Id = ParseInt(Cell(itemList, idxOf, "id"), -1);
    SId = Cell(itemList, idxOf, "name");
    sides = ParseInt(Cell(itemList, idxOf, "sides"));
  }
  int sides = 0;
};

TEST(ConfigSets, KeepTheFirstColumnAndRowOfANameAndDropInvalidRows) {
  RegisterEngine();
  // Line 4 is blank, so the rows' lines are counted as the file has them.
  const ExpectedError duplicate("Duplicate column found: sides at: 3 (csv/test_shapes, line 2)");
  const ExpectedError invalid("Failed to parse! csv/test_shapes, line 8: no Id of 0 or more and no SId in \"nothing\"");
  CD::Add<Shape>(9, MakeRef<Shape>());

  CD::ParseData<Shape>("csv/test_shapes", false);
  EXPECT_EQ(CD::Count<Shape>(), 3);
  EXPECT_EQ(CD::Get<Shape>(1)->sides, 3);
  EXPECT_EQ(CD::Get<Shape>("square")->sides, 4);
  EXPECT_EQ(CD::Find<Shape>([](const Shape& shape) { return shape.sides > 0; }).size(), 2u);

  // With `true` the parse replaces what the type held, so shape 9, added by hand, disappears.
  CD::ParseData<Shape>("csv/test_shapes", true);
  EXPECT_FALSE(CD::ContainsKey<Shape>(9));
}

TEST(ConfigSets, NameTheLineOfAFaultyRowWhateverEndsTheLines) {
  for (const char* end : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(end));
    const std::string text = fmt::format("T{0}id,name{0}int,string{0}{0}{0}1,one{0}x{0}", end);
    const TempContent content({{"rows.csv", text}});
    const ExpectedError invalid("Failed to parse! rows, line 7: no Id of 0 or more and no SId in \"x\"");
    CD::ParseData<Shape>("rows", true);
    EXPECT_EQ(CD::Get<Shape>(1)->SId, "one");
    EXPECT_EQ(CD::Count<Shape>(), 1);
  }
}

}  // namespace
}  // namespace tavu
