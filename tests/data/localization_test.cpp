/*
 * Checks that LocalizationManager takes its language from LD and writes a new choice back there.
 * The language must be stored before the component is created, and frames must run before it is
 * read.
 */
#include "data/localization.h"

#include <gtest/gtest.h>

#include "data/local_data.h"
#include "engine/render/texture.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/engine/temp_data_folder.h"

namespace tavu {
namespace {

TEST(Localization, StartsInTheStoredLanguageAndKeepsAChoiceWhoseArtIsMissing) {
  const TempDataFolder folder;
  LD::Set("lang", "eng");
  const auto manager = SceneObject::Create("Localization")->AddComponent<LocalizationManager>();
  StepFrames();
  EXPECT_EQ(LocalizationManager::instance, manager);
  EXPECT_EQ(manager->lang_str, "eng");

  manager->tex_loc = MakeRef<Texture>(2, 2);
  const ExpectedError error("Language art");
  // The missing art is reported, but JPN is still stored; saving None afterwards must not
  // overwrite it.
  manager->SetCurrentLanguage(LanguageType::JPN);
  manager->SaveLD(LanguageType::None);
  EXPECT_EQ(LocalizationManager::LoadLD(), LanguageType::JPN);
}

}  // namespace
}  // namespace tavu
