/*
 * Checks how prefab and scene text becomes live objects. A test places its files in a TempContent,
 * LoadTemplate parses one into a template that stays out of the world, and Instantiate copies that
 * template into a live tree. The Turret component serves as the probe: its reflected fields show
 * what was filled in, and its OnCreated callback shows whether references were ready by then.
 * Other tests cover cloning live trees, nested edits, error messages and asynchronous scene loads.
 */
#include "engine/scene/prefab.h"

#include <gmock/gmock.h>

#include "engine/core/reflect.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/engine/temp_content.h"

namespace tavu {
namespace {

struct Volley {
  TAVU_REFLECTED_STRUCT(Volley);
  int shots = 1;
  Handle<SceneObject> from;
};

class Turret : public Component {
  TAVU_REFLECTED(Turret);
  float range = 5;
  Handle<Turret> partner;
  Handle<SceneObject> shot;
  Ref<TextAsset> motto;
  std::vector<Volley> volleys;

  // Left out of TAVU_REFLECT below, so prefab text cannot set it. It tells three cases apart: -1
  // means OnCreated has not run, 0 means it ran with an empty partner, and another value is the
  // partner's range at that moment.
  float partner_range_when_created = -1;

 private:
  void OnCreated() override { partner_range_when_created = partner ? partner->range : 0; }
};

TAVU_REFLECT(Volley, void, shots, from);
TAVU_REFLECT(Turret, Component, range, partner, shot, motto, volleys);

class Prefabs : public testing::Test {
  // The parser finds components by type name, so Turret must be registered before a prefab with a
  // <Turret> element is loaded.
  void SetUp() override { RegisterTypes<Turret>(); }
};

// The root Turret names no range and so keeps the default 5. References are paths from the
// prefab's root, where "." is the root itself. "Top" names an object, but since partner is a
// Handle<Turret> it resolves to the Turret on that object.
constexpr std::string_view kTower = R"(
<Object tag="Enemy" scale="2">
  <Turret partner="Top" shot="prefab:bolt" motto="motto">
    <volleys><Volley shots="3" from="Top/Muzzle"/><Volley from="."/></volleys>
  </Turret>
  <Object name="Top" position="0 1 0"><Turret range="9"/><Object name="Muzzle"/></Object>
</Object>)";

// Bolt sits in a subfolder, yet the tests refer to it by bare file name. The last entry is the one
// file that differs from test to test.
TempContent WithTower(std::string_view path, std::string_view text) {
  return {{"prefabs/Tower.xml", kTower}, {"prefabs/fx/Bolt.xml", "<Object/>"}, {"motto.txt", "Hold"}, {path, text}};
}

TEST_F(Prefabs, InstancesGetFieldsAndTheirOwnInnerReferences) {
  const TempContent content = WithTower("unused.txt", "");
  // The lower-case name still finds Tower.xml, so lookup by name ignores case.
  const Handle<SceneObject> original = LoadTemplate("tower");
  // A template is invisible to world searches and its components get no OnCreated, hence the -1 on
  // the next line.
  EXPECT_FALSE(World::FindWithTag("Enemy"));
  EXPECT_EQ(original->GetComponent<Turret>()->partner_range_when_created, -1);

  const Handle<SceneObject> tower = Instantiate(original, Vec3(4, 0, 0), Quat());
  const Handle<Turret> turret = tower->GetComponent<Turret>();
  EXPECT_EQ(World::FindWithTag("Enemy")->Name(), "Tower");
  // Reading 9 proves that the partner was linked and its own fields filled before the root's
  // OnCreated ran. An unlinked partner would have left 0 here.
  EXPECT_EQ(turret->partner_range_when_created, 9);
  // Top stands at (0, 1, 0) under a root scaled by 2 and placed at (4, 0, 0), so its world
  // position is (4, 0 + 2 * 1, 0).
  EXPECT_EQ(turret->partner->GetTransform().Position(), Vec3(4, 2, 0));
  // A "prefab:" reference leads to the shared template, not to a copy of it.
  EXPECT_EQ(turret->shot, LoadTemplate("Bolt"));
  EXPECT_EQ(turret->motto->text, "Hold");
  ASSERT_EQ(turret->volleys.size(), 2u);
  EXPECT_EQ(turret->volleys[0].shots, 3);
  // References inside the tree, even those in structs held by a vector, must point into this
  // instance and not back at the template.
  EXPECT_EQ(turret->volleys[0].from, tower->FindInTree("Muzzle"));
  EXPECT_EQ(turret->volleys[1].from, tower);
}

TEST_F(Prefabs, ALiveTreeCanBeClonedIntoItself) {
  const Handle<SceneObject> outside = SceneObject::Create("outside");
  const Handle<SceneObject> original = SceneObject::Create("original");
  const Handle<Turret> turret = original->AddComponent<Turret>();
  turret->partner = turret;
  turret->shot = outside;
  turret->SetEnabled(false);

  // The copy becomes a child of the very object being copied. It must not contain itself, so it
  // ends with no children. The partner pointed inside the tree and is redirected to the copy,
  // while shot points outside and stays as it was.
  const Handle<SceneObject> copy = Instantiate(original, original);
  const Handle<Turret> copied = copy->GetComponent<Turret>();
  EXPECT_EQ(copy->ChildCount(), 0);
  EXPECT_EQ(copied->partner, copied);
  EXPECT_EQ(copied->shot, outside);
  EXPECT_FALSE(copied->Enabled());
}

TEST_F(Prefabs, NestedPrefabsAreEditedWithoutTouchingTheirOriginal) {
  const TempContent content = WithTower("prefabs/Fort.xml", R"(
    <Object>
      <Object prefab="Tower" layer="UI">
        <Turret range="20"/>
        <Edit path="Top" active="false"><Turret range="30"/><Turret range="40"/></Edit>
      </Object>
    </Object>)");
  // In the nested element the first <Turret> edits the component that is already there, and a
  // further one adds another. Top's range thus goes from 9 to 30, and a second Turret with 40
  // joins it.
  const Handle<SceneObject> fort = Instantiate(LoadTemplate("Fort"));
  std::vector<float> ranges;
  // Top was switched off by the edit, so its two turrets are listed only when inactive objects are
  // included.
  for (const auto& turret : fort->GetComponentsInChildren<Turret>(Inactive::Include)) ranges.push_back(turret->range);
  EXPECT_THAT(ranges, testing::ElementsAre(20, 30, 40));
  EXPECT_EQ(fort->GetComponentInChildren<Turret>()->partner->Object().Path(), "Fort/Tower/Top");
  EXPECT_FALSE(fort->FindInTree("Muzzle")->ActiveInHierarchy());
  // The layer set on the nested root reaches down to its descendants. Muzzle names no layer
  // itself.
  EXPECT_EQ(fort->FindInTree("Muzzle")->Layer(), 5);
  // The edits belong to Fort alone, so the Tower template keeps the default range.
  EXPECT_EQ(LoadTemplate("Tower")->GetComponent<Turret>()->range, 5);
}

TEST_F(Prefabs, FaultsNameTheFileAndLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"<Object name=>", "Error parsing"},
      {"<Cannon/>", "there is no component type 'Cannon'"},
      {"<Turret reach='1'/>", "Turret has no field 'reach'"},
      {"<Turret range='far'/>", "range: 'far' is not a number"},
      {"<Turret><volleys><Volley from='Nowhere'/></volleys></Turret>", "from: there is no object 'Nowhere'"},
      {"<Turret partner='prefab:Bolt'/>", "partner: 'prefab:Bolt' has no component"},
      {"<Object position='1 2'/>", "position:"},
      {"<Object layer='40'/>", "layer:"},
      {"<Object prefab='Missing'/>", "the prefab 'Missing'"},
      {"<Edit path='Nothing'/>", "there is no 'Nothing' to edit"},
  };
  for (const auto& [line, message] : cases) {
    const TempContent content = WithTower("prefabs/Bad.xml", "<Object>\n" + line + "\n</Object>");
    const ExpectedError error("prefabs/Bad.xml:2: " + message);
    EXPECT_FALSE(LoadTemplate("Bad")) << line;
  }
}

// Loop asks for itself while it is still being loaded. Without a refusal the nesting would never
// end.
TEST_F(Prefabs, APrefabThatContainsItselfIsRefused) {
  const TempContent content{{"prefabs/Loop.xml", "<Object><Object prefab='Loop'/></Object>"}};
  const ExpectedError error("prefabs/Loop.xml");
  EXPECT_FALSE(LoadTemplate("Loop"));
}

TEST_F(Prefabs, ASceneLoadCanBeHeldAndAnUnloadSparesKeptObjects) {
  const TempContent content =
      WithTower("scenes/Field.xml", "<Scene><Object prefab='Tower'/><Object name='Kept' prefab='Tower'/></Scene>");
  const Ref<SceneOperation> load = Scenes::LoadAsync("Field");
  // While activation is held back, progress stops at 0.9 however many frames pass, and nothing of
  // the scene appears.
  load->allow_activation = false;
  StepFrames(10);
  EXPECT_EQ(load->Progress(), 0.9f);
  load->allow_activation = true;
  // Setting the flag does nothing by itself. The scene comes alive during the next frame.
  EXPECT_FALSE(load->IsDone() || Scenes::IsLoaded("Field") || World::Find("Tower"));
  StepFrames();
  EXPECT_TRUE(load->IsDone() && Scenes::IsLoaded("field") && World::Find("Tower"));

  // Only the child asks to be kept, yet its path through Kept is still found after the unload, so
  // the whole tree it belongs to is spared.
  World::Find("Kept/Top")->KeepAcrossScenes();
  const Ref<SceneOperation> unload = Scenes::UnloadAsync("Field");
  ASSERT_TRUE(StepUntil([&] { return unload->IsDone(); }));
  EXPECT_FALSE(Scenes::IsLoaded("Field") || World::Find("Tower"));
  EXPECT_TRUE(World::Find("Kept/Top"));

  // Tower exists as a prefab but not as a scene. The failed load must still report that it is
  // done, or code waiting on it would wait forever.
  const ExpectedError error("The scene 'Tower'");
  const Ref<SceneOperation> missing = Scenes::LoadAsync("Tower");
  EXPECT_TRUE(StepUntil([&] { return missing->IsDone(); }));
}

}  // namespace
}  // namespace tavu
