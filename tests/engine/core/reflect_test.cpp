/*
 * Exercises reflection through a small class tree: enum names, fields set from text, JSON reading
 * and writing, cloning and link remapping. Monster inherits from Node behind another base, so
 * inherited fields lie at an offset that the reflection code has to respect. The fixture registers
 * the types and a picture loader before each test, since creating by name and reading a "$type"
 * look types up by their names. Owned children, shared assets and non-owning links are kept in
 * different field types, and the clone test shows how each is treated.
 */
#include "engine/core/reflect.h"

#include <gmock/gmock.h>

#include "engine/core/json.h"

namespace tavu {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The initialisers cover what the macro has to parse: a negative value, a shift, an alias, hex and
// a trailing comma. VeryAngry and Furious are both 8, so turning 8 into text yields the name
// declared first.
TAVU_ENUM(Mood, None = -1, Calm, VeryAngry = 1 << 3, Furious = VeryAngry, Odd = 0x20, );

struct Picture {
  std::string path;
};

struct Shadow {
  TAVU_REFLECTED_STRUCT(Shadow);
  Color color;
  Vec2 offset{0, 0};
};
TAVU_REFLECT(Shadow, void, color, offset);

// Tracked comes first, so the reflected parts do not start the object.
class Node : public Tracked, public Reflected {
  TAVU_REFLECTED(Node);
  // Counts the calls, so that a test can tell whether loading ran the hook exactly once.
  void OnAfterLoad() override { ++loads; }
  int Id() const { return id_; }

  int loads = 0;
  std::vector<Ref<Node>> children;

 private:
  int id_ = -1;
};
TAVU_REFLECT(Node, void, id_, children);

// Stands before Node among Monster's bases, so that a Monster's address differs from that of its
// Node part.
struct Padding {
  virtual ~Padding() = default;
  double unused = 0;
};

class Monster : public Padding, public Node {
  TAVU_REFLECTED(Monster);
  float moveSpeed = 1;
  Mood mood = Mood::Calm;
  std::vector<bool> flags;
  std::vector<Vec3> path;
  Shadow shadow;
  Ref<Picture> picture;
  // Links to monsters owned elsewhere. JSON holds only a target name for each, which the on_link
  // callback resolves.
  std::vector<Handle<Monster>> friends;
};
TAVU_REFLECT(Monster, Node, moveSpeed, mood, flags, path, shadow, picture, friends);

class Reflection : public testing::Test {
 protected:
  Reflection() {
    RegisterTypes<Node, Monster>();
    RegisterAssetType<Picture>([](std::string_view path) -> Ref<Picture> {
      // A null result is how the loader reports an unknown asset; the error test relies on the
      // path "missing" for that.
      return path == "missing" ? nullptr : MakeRef<Picture>(Picture{std::string(path)});
    });
  }

  Monster monster;
};

TEST_F(Reflection, EnumNamesFollowTheDeclaration) {
  EXPECT_THAT(EnumValues<Mood>(), ElementsAre(Mood::None, Mood::Calm, Mood::VeryAngry, Mood::Furious, Mood::Odd));
  EXPECT_EQ(EnumName(Mood::Furious), "VeryAngry");
  // No enumerator has the value 5, so the number itself becomes the text.
  EXPECT_EQ(EnumName(Mood{5}), "5");
  EXPECT_EQ(ParseEnum<Mood>("very-angry"), Mood::VeryAngry);
  EXPECT_EQ(ParseEnum<Mood>("sad"), std::nullopt);
}

TEST_F(Reflection, SetsFieldsFromAttributeText) {
  const Ref<Node> node = CreateByName<Node>("Monster");
  // Attribute names differ from the member names: "id" reaches id_, and "move-speed" reaches
  // moveSpeed.
  SetField(*node, "id", "7");
  SetField(*node, "move-speed", "2.5");
  SetField(*node, "mood", "Odd");
  SetField(*node, "flags", "true 0 1");
  // A lone number fills all three components, so "4" gives (4, 4, 4).
  SetField(*node, "path", "1 2 3; 4");
  SetField(*node, "shadow.color", "#ff000000");
  SetField(*node, "picture", "art/wolf");

  const Monster& result = *node.As<Monster>();
  EXPECT_EQ(result.Id(), 7);
  EXPECT_EQ(result.moveSpeed, 2.5f);
  EXPECT_EQ(result.mood, Mood::Odd);
  EXPECT_THAT(result.flags, ElementsAre(true, false, true));
  EXPECT_THAT(result.path, ElementsAre(Vec3(1, 2, 3), Vec3(4)));
  EXPECT_EQ(result.shadow.color, (Color{1, 0, 0, 0}));
  EXPECT_EQ(result.picture->path, "art/wolf");
}

TEST_F(Reflection, ReadsBackThePolymorphicNodesItWrites) {
  // The first child has no "$type" and becomes a plain Node, the type the list declares; the
  // second asks for a Monster.
  ReadJsonText(monster, R"({"children": [{"id": 2}, {"$type": "Monster", "path": [[1, 2, 3]], "flags": [true]}]})");
  Monster copy;
  ReadJsonText(copy, ToJson(monster));

  ASSERT_EQ(copy.children.size(), 2u);
  EXPECT_EQ(copy.children[0]->Id(), 2);
  // The loads field is not reflected, so this 1 comes from the hook and not from the JSON.
  EXPECT_EQ(copy.children[0]->loads, 1);
  EXPECT_THAT(copy.children[1].As<Monster>()->path, ElementsAre(Vec3(1, 2, 3)));
  EXPECT_THAT(copy.children[1].As<Monster>()->flags, ElementsAre(true));
}

TEST_F(Reflection, ErrorsNameTheFieldAndLenientReadingSkipsThem) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"speed": 1})", "Monster has no field 'speed'"},
      {R"({"children": [{}, {"id": "x"}]})", "children: item 2: id: 'x' is not an integer"},
      {R"({"mood": "Sad"})", "not one of None, Calm"},
      {R"({"path": [[1, 2]]})", "path: item 1"},
      {R"({"picture": "missing"})", "not an asset"},
      {R"({"moveSpeed": {}})", "moveSpeed"},
  };
  for (const auto& [json, message] : cases) {
    EXPECT_THAT([&] { ReadJsonText(monster, json); }, ThrowsMessage<ReflectError>(HasSubstr(message)));
    EXPECT_NO_THROW(ReadJsonText(monster, json, {.lenient = true})) << json;
  }
  // Shadow is reflected but is no Node, so it cannot stand in the list of children.
  EXPECT_THROW(ReadJsonText(monster, R"({"children": [{"$type": "Shadow"}]})"), ReflectError);
  EXPECT_THROW(ReadJsonText(monster, R"({"id": )"), JsonError);
}

TEST_F(Reflection, CloneDuplicatesNodesSharesAssetsAndRemapsLinks) {
  Monster outsider;
  Node plain;
  ReadJsonText(monster, R"({"picture": "a", "children": [{"id": 2}], "friends": ["self", "other"]})",
               {.on_link = [&](ValueRef link, std::string_view target) {
                 // A plain Node does not fit a link to a Monster: SetLink refuses it by returning
                 // false instead of throwing.
                 EXPECT_FALSE(SetLink(link, &plain));
                 EXPECT_TRUE(SetLink(link, target == "self" ? &monster : &outsider));
               }});

  const Ref<Monster> clone = CloneReflected(monster).As<Monster>();
  // The cloned links still point at the original's targets. Mapping the original to the clone
  // turns the self-link inward, while the link to outsider stays as it was.
  RemapLinks(*clone, [&](Tracked* target) { return target == &monster ? clone.Get() : target; });

  EXPECT_EQ(clone->picture, monster.picture);
  EXPECT_NE(clone->children[0], monster.children[0]);
  EXPECT_EQ(clone->children[0]->Id(), 2);
  EXPECT_EQ(clone->friends[0].Get(), clone.Get());
  EXPECT_EQ(clone->friends[1].Get(), &outsider);
}

}  // namespace
}  // namespace tavu
