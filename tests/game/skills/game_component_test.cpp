/*
 * Checks how skill values are stored, copied and changed by name, using two small components, one
 * nested in the other, to show dotted names and deep copies.
 */
#include "game/skills/game_component.h"

#include "engine/core/reflect.h"
#include "game/skills/input_parameter.h"
#include "game/skills/value_list_assets.h"

namespace tavu {
namespace {

class TrialDamage final : public GameComponent {
  TAVU_REFLECTED(TrialDamage);
  void DescribeParameters(GameParameters& parameters) override { parameters.Add("BaseValue", BaseValue); }

  float BaseValue = 0;
};
TAVU_REFLECT(TrialDamage, GameComponent, BaseValue);

class TrialStrike final : public GameComponent {
  TAVU_REFLECTED(TrialStrike);
  void DescribeParameters(GameParameters& parameters) override {
    parameters.Add("Count", Count);
    // The name given here becomes a prefix, so the nested value is reached as
    // TrialDamage.BaseValue and not as plain BaseValue.
    parameters.AddObject("TrialDamage", damage.Get());
  }

  int Count = 1;
  Ref<TrialDamage> damage;
};
TAVU_REFLECT(TrialStrike, GameComponent, Count, damage);

TEST(GameComponent, RunsAsAPooledCopyThatIsSetByName) {
  RegisterNodes<TrialStrike>();
  std::vector<Ref<GameComponent>> authored;
  authored.push_back(MakeRef<TrialStrike>());
  ReadJsonText(*authored[0], R"({"Id": 4, "Count": 3, "damage": {"BaseValue": 20}})");

  std::vector<Ref<GameComponent>> running = CloneNodes(authored);
  const Ref<TrialStrike> strike = running[0].As<TrialStrike>();
  EXPECT_EQ(std::pair(strike->Id(), strike->Count), std::pair(4, 3));
  GameParameters parameters = GameParameters::Of(*strike);
  EXPECT_TRUE(parameters.Set("Count", -2.7f));
  // Set returns true once the name is found, even if the value can't be used: -2.7 was cut to -2,
  // and the text leaves it there.
  EXPECT_TRUE(parameters.Set("Count", std::string("many")));
  EXPECT_TRUE(parameters.Set("TrialDamage.BaseValue", 50));
  EXPECT_FALSE(parameters.Set("BaseValue", 1));
  EXPECT_EQ(strike->Count, -2);
  EXPECT_EQ(strike->damage->BaseValue, 50);
  // The clone has a nested damage of its own, so the authored 20 survives the 50 set on the copy.
  EXPECT_EQ(authored[0].As<TrialStrike>()->damage->BaseValue, 20);

  RecycleNodes(running);
  // The pool hands the same object back with its fields reset. It then holds no damage, so the
  // dotted name is still listed but can't be set.
  ASSERT_EQ(CreateNode<GameComponent>("TrialStrike"), strike);
  EXPECT_EQ(strike->Count, 1);
  EXPECT_THAT(GameParameters::Of(*strike).Names(), testing::ElementsAre("Count", "TrialDamage.BaseValue"));
  EXPECT_FALSE(GameParameters::Of(*strike).Set("TrialDamage.BaseValue", 1));
}

TEST(ValueListAssets, PadOnWritingAndDefaultOnReading) {
  ValueListAssets asset;
  // Writing index 3 fills 0 to 2 with zeros. Reading past the end, or from a list that was not
  // written, gives the default.
  asset.SetParamInt(3, 7);
  EXPECT_THAT(asset.ValuesInt, testing::ElementsAre(0, 0, 0, 7));
  EXPECT_EQ(asset.GetParamInt(4), 0);
  EXPECT_EQ(asset.GetParamVector3(0), Vec3(0));
}

TEST(InputParameter, CarriesOnlyTheValueOfItsType) {
  InputParameterAsset asset;
  EXPECT_FALSE(InputParameter::CreateInstance(asset));
  ReadJsonText(asset, R"({"ParamType": "Int", "ValueInt": 7, "ValueFloat": 0.5})");
  InputParameter parameter = InputParameter::CreateInstance(asset).value();
  EXPECT_EQ(parameter.ParamValue, ParameterValue(7));
  parameter.ParamValue = 9;
  // MakeAsset writes just the field of the parameter's type, so ValueFloat keeps the 0.5 it was
  // read with.
  parameter.MakeAsset(asset);
  EXPECT_EQ(std::pair(asset.ValueInt, asset.ValueFloat), std::pair(9, 0.5f));
}

}  // namespace
}  // namespace tavu
