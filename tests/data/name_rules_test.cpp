#include <gtest/gtest.h>

#include <tuple>

#include "data/name_rules.h"
#include "data/prototype_storage.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

TEST(NameRules, MeasuresAndRefusesAsEveryNameFieldDoes) {
  struct Case {
    const char* text;
    float width;
    bool refused, digits;
  } cases[] = {
      {"", 0, false, true},
      {"Aldric", 6, false, false},
      {"ab勇", 4, false, false},           // 2 + 1.5, rounded up
      {"勇者", 3, false, false},           // two halves make a whole
      {"😀", 3, false, false},             // two UTF-16 units
      {"012345", 6, false, true},          // a leading zero is still a digit
      {"１２", 3, false, false},           // full-width digits are not
      {"a b", 3, true, false},             // the space
      {"<b>Al</b>", 9, true, false},       // markup
      {"a？", 3, true, false},             // the full-width question mark
      {"\u201CAl\u201D", 5, true, false},  // curly quotes
      {"Al,Bo", 5, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        std::tuple(NameRules::Width(c.text), NameRules::HasRefusedCharacter(c.text), NameRules::IsDigitsOnly(c.text)),
        std::tuple(c.width, c.refused, c.digits))
        << c.text;
  }
}

TEST(NameRules, AForbiddenWordIsFoundInAnyCaseAndAnywhere) {
  AddTableRows("forbidenword_config", R"([{"id": 1, "word": "admin"}, {"id": 2, "word": ""}])");
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  EXPECT_TRUE(NameRules::HasForbiddenWord(tables, "TheAdmin"));
  EXPECT_TRUE(NameRules::HasForbiddenWord(tables, "adminton"));
  EXPECT_FALSE(NameRules::HasForbiddenWord(tables, "Admiral"));  // an empty word matches nothing
}

}  // namespace
}  // namespace tavu
