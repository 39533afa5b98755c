/*
 * Checks how worn items, slot records, jewels, suits and costumes turn into a character's stats,
 * and into the models and trails on its body. The fixture's tests share one character: item
 * records go straight to its slots, slot records arrive as bound replies, and Health is compared
 * with the figure taken before anything was worn. Tests that look at bones need a body made first,
 * since the lookup goes through the character's actor. The last two tests work against a server
 * instead, changing the player there and then reading the client's conditions, reply codes and
 * stored records.
 */
#include <gmock/gmock.h>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/trail.h"
#include "engine/scene/prefab.h"
#include "game/actors/actor.h"
#include "game/character/entity_level.h"
#include "game/character/stats/character_stats.h"
#include "game/events.h"
#include "game/player/equipment/equipment_attacher.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/equipment/slots.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/characters.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using enum EquipmentSlotType;
using Stat = ActorStatType;

constexpr int kCuirass = 113101;  // Health +100.
constexpr int kEmerald = 200401;  // Agility +8.
constexpr int kTidewarden = 102;  // Health +150 for two parts at level 1.

/// A character of a profession, with no skills.
class Wearer final : public Character {
 public:
  // The expected sums rest on level 5: a slot record of level 9, for example, counts as level 5 on
  // this wearer.
  explicit Wearer(CharacterClassType classType) {
    const Ref<CharacterAsset> asset = CharacterDatabase::Instance().GetByClass(classType);
    asset->Skills.clear();
    SetupObject(asset);
    Level().SetLevel(5);
  }
  CharacterType CharaType() const override { return CharacterType::Player; }
};

// Holds the wearer under test and its bare Health. A test for another profession calls Become
// before GiveBody, because Become replaces the character and the new one has no body yet.
class Gear : public testing::Test {
 protected:
  // The content is loaded first because Become looks the profession's asset up in the database.
  // The bound character id 1 is the one SendSlots writes into its rows.
  Gear() {
    LoadGameContent();
    BindReply({{"character_info", R"({"id": 1})"}});
    Become(CharacterClassType::Warrior);
  }

  void Become(CharacterClassType classType) {
    // The old wearer's slots stop listening before the new one's start, so a later reply is not
    // also handled by a character already replaced. On the constructor's call there is no old
    // wearer.
    if (chara) Slots().UnRegisterServerEvents();
    chara = MakeRef<Wearer>(classType);
    Slots().RegisterServerEvents();
    // Read while nothing is worn, as the baseline that HealthBonus subtracts.
    bareHealth = chara->Stats().GetValue(Stat::Health);
  }
  // The actor is tied to the character before the attacher runs, so that the models have a body to
  // hang on. On also needs this, as it searches the tree of OwnerActor.
  void GiveBody() {
    chara->CurrentPrefabName = chara->DefaultPrefabName();
    Instantiate(LoadTemplate(chara->CurrentPrefabName))->GetComponent<Actor>()->SetChara(chara);
    chara->equipmentAttacher().UpdateEquipments();
  }

  EquipmentSlots& Slots() { return chara->equipmentSlots(); }
  /// Pairs of an item id, which is also its uid, and a part.
  void Wear(std::initializer_list<std::pair<int, int>> items) {
    // The list stands for the whole storage, not an addition to it: an item left out of the next
    // call counts as taken off, and Wear({}) strips the character. Part 0 keeps an item in storage
    // without wearing it.
    std::vector<Ref<item_info>> records;
    for (const auto& [id, part] : items) {
      item_info& record = *records.emplace_back(MakeRef<item_info>());
      record.id = record.item_id = id;
      record.part = part;
    }
    Slots().UpdateByStorage(records);
  }
  /// The fields of each slot record.
  static void SendSlots(std::initializer_list<std::string> rows) {
    // Two rows A and B become [{"character_id": 1, A},{"character_id": 1, B}]. At least one row is
    // needed, because the opening bracket is written along with the first.
    std::string json;
    for (const std::string& row : rows) json += (json.empty() ? "[" : ",") + (R"({"character_id": 1, )" + row + "}");
    BindReply({{"equipslot_info", json + "]"}});
  }
  float HealthBonus() { return chara->Stats().GetValue(Stat::Health) - bareHealth; }
  /// The names of what hangs from a bone.
  std::string On(std::string_view bone) {
    // Looks at the bone's direct children only and joins the names with no separator. An equality
    // check therefore also fails if an old model is left beside the new one, and an empty string
    // means nothing hangs there.
    std::string names;
    for (const auto& child : chara->OwnerActor->Object().FindInTree(bone)->Children()) {
      if (child->Name().starts_with("Weapon_") || child->Name().starts_with("Wings_")) names += child->Name();
    }
    return names;
  }

  Ref<Character> chara;
  float bareHealth = 0;
};

TEST_F(Gear, AnItemAndItsSlotsLevelCountWhicheverRecordComesFirst) {
  // The slot record names the cuirass before any item record exists, so the bonus has to stay 0
  // until Wear supplies the item.
  SendSlots({R"("equip_type": 3, "level": 9, "item_id": 113101)", R"("equip_type": 44)"});
  EXPECT_EQ(Slots().GetSlot(Torso)->Level(), 5) << "capped by the character's";
  EXPECT_TRUE(Slots().GetSlot(Torso)->LevelUpCost().empty());
  EXPECT_EQ(HealthBonus(), 0);

  // Three records claim part 3, and the 100 expected is that of kCuirass, the one the slot record
  // names. The slot adds 5 * 40 at its capped level, for 300 in all. Neither part 44 nor the
  // avatar icon's part may add a slot to the 11.
  Wear({{999999, 3}, {111101, 44}, {kCuirass, 3}, {113102, 3}, {810101, kAvatarIconPart}});
  EXPECT_EQ(HealthBonus(), 100 + 5 * 40);
  EXPECT_EQ(Slots().Slots().size(), 11u);

  chara->Level().SetLevel(6);
  // The level was set directly on the object, so the event is sent by hand. With the character at
  // 6 instead of 5, the cost list is expected to go from empty to one entry.
  NotifyMgr::Broadcast(Events::GamePlayerLevelUpdate);
  EXPECT_EQ(Slots().GetSlot(Torso)->LevelUpCost().size(), 1u);

  // The slot record still names this item, yet the slot's 200 has to go along with the item's 100
  // once the item is no longer worn.
  Wear({{kCuirass, 0}});
  EXPECT_EQ(HealthBonus(), 0);
}

// The practice server files a worn suit piece as an item of the suit bag with the part it enchants: no equipment, and
// nothing to warn of, while the slot's own piece is worn as ever.
TEST_F(Gear, AWornSuitPieceIsNoEquipmentToPutOn) {
  constexpr int kTideHelm = 421021, kSuitBag = 11;
  std::vector<std::string> warnings;
  const int observer = AddLogObserver([&](LogSeverity severity, std::string_view text) {
    if (severity == LogSeverity::Warning) warnings.emplace_back(text);
  });
  std::vector<Ref<item_info>> records;
  for (const auto& [id, bag, part] : {std::tuple{kTideHelm, kSuitBag, 2}, std::tuple{kCuirass, 1, 3}}) {
    item_info& record = *records.emplace_back(MakeRef<item_info>());
    record.id = record.item_id = id;
    record.bag = bag;
    record.part = part;
  }
  Slots().UpdateByStorage(records);
  // The same storage is sent twice, so a warning raised only on a repeat, or a bonus counted
  // twice, would show as well.
  Slots().UpdateByStorage(records);
  // The observer writes into the local list, so it is removed before that list goes out of scope.
  RemoveLogObserver(observer);
  EXPECT_THAT(warnings, testing::IsEmpty());
  EXPECT_FALSE(Slots().GetEquipedItem(Head));
  EXPECT_EQ(HealthBonus(), 100);
}

TEST_F(Gear, ASlotRecordThatEmptiesTheSlotTakesTheItemsBonusAway) {
  Wear({{kCuirass, 3}});
  // Storage still says the cuirass is in part 3, so this shows that an empty slot record alone is
  // enough to end the bonus.
  SendSlots({R"("equip_type": 3, "item_id": 0)"});
  EXPECT_EQ(HealthBonus(), 0);
}

// Torso rows: 40 a level below level 10, and 40, 80, 120 for passing sections 0, 1, 2.
TEST_F(Gear, APassedSectionAddsItsBonusToTheSlotsStat) {
  Wear({{kCuirass, 3}});
  // Grade 2 means sections 0 and 1 are passed, so the sum is 100 + 200 + 40 + 80 = 420. Grade 3
  // adds section 2's 120, for 540.
  SendSlots({R"("equip_type": 3, "level": 5, "grade": 2, "item_id": 113101)"});
  EXPECT_EQ(HealthBonus(), 100 + 5 * 40 + 40 + 80);

  SendSlots({R"("equip_type": 3, "level": 5, "grade": 3, "item_id": 113101)"});
  EXPECT_EQ(HealthBonus(), 100 + 5 * 40 + 40 + 80 + 120) << "a section-up alone, at the same level";
  // The panel's helper is given only the slot type, not the wearer, so the career is put into the
  // bound character data first. Its figure leaves out the item's own 100: 540 - 100 = 440.
  BindReply({{"character_info", R"({"id": 1, "career": 1})"}});
  EXPECT_EQ(UIFeatureChara_Equip::GetMyEquipSlotLevelUpScoreAndLevelSectionUpScore(Torso), HealthBonus() - 100)
      << "the figure the slot's panels show";

  // Level and grade stay as they were, but an empty slot gives neither its level bonus nor its
  // section bonuses.
  SendSlots({R"("equip_type": 3, "level": 5, "grade": 3, "item_id": 0)"});
  EXPECT_EQ(HealthBonus(), 0);
}

TEST_F(Gear, StarsAndJewelsAddUpAndAreAnnouncedOnce) {
  int announced = 0;
  NotifyMgr::AddListener(Events::GamePlayerStatsChange, [&](const CharacterStatsChangeArg&) { ++announced; });
  const std::string row = R"("equip_type": 3, "star": 2, "slot_num": 2, "slot1": 200401, "slot2": 200401, "slot3": 1)";
  const float bareAgility = chara->Stats().GetValue(Stat::Agility);
  SendSlots({row});
  // An identical reply must change nothing: the sums below stay those of one row, and the listener
  // is called once in all.
  SendSlots({row});
  EXPECT_EQ(HealthBonus(), 2 * 60);
  EXPECT_EQ(chara->Stats().GetValue(Stat::Agility) - bareAgility, 2 * 8);
  EXPECT_EQ(announced, 1);

  // A warrior's score counts the stars' Health, at 0.3, and no Agility.
  const Ref<EquipmentSlot> slot = Slots().GetSlot(Torso);
  EXPECT_EQ(slot->SlotScore(), 36);
  // With slot_num 2, the jewel slots at index 0 and 1 are open and the one at index 2 is locked.
  EXPECT_FALSE(slot->GetJewelSlot(1)->Locked);
  EXPECT_TRUE(slot->GetJewelSlot(2)->Locked);
  EXPECT_EQ(slot->JewelSlotUnlockCosts().GetCost(0)->Value, 3);
  // Two equal jewels are reported as one entry with a stack of 2, not as two entries.
  const std::vector<Ref<Jewel>> worn = Slots().GetEquipedJewels();
  ASSERT_EQ(worn.size(), 1u);
  EXPECT_EQ(std::pair(worn[0]->Id, worn[0]->Stack), std::pair(kEmerald, 2));

  // A negative star count has to act as none rather than subtract Health. As slot was fetched
  // before this reply, the score check also relies on the slot being updated in place, not
  // replaced.
  SendSlots({R"("equip_type": 3, "star": -1)"});
  EXPECT_EQ(HealthBonus(), 0);
  EXPECT_EQ(slot->SlotScore(), 0);
}

TEST_F(Gear, ASuitGrowsWithItsPartsAndTheSuitLevel) {
  const auto part = [](int slot) { return fmt::format(R"("equip_type": {}, "suit": {})", slot, kTidewarden); };
  BindReply({{"suit_info", R"([{"character_id": 1, "level": 1}])"}});
  // Part 2 is sent twice and must still count as one part, leaving two parts and 150 Health at
  // suit level 1.
  SendSlots({part(1), part(2), part(2)});
  EXPECT_EQ(HealthBonus(), 150);
  BindReply({{"suit_info", R"([{"character_id": 1, "level": 4}])"}});
  EXPECT_EQ(HealthBonus(), 300);
  // Only part 1 still names the suit, and one part alone earns nothing. The head slot must also
  // forget its set id.
  SendSlots({part(1), R"("equip_type": 2)"});
  EXPECT_EQ(HealthBonus(), 0);
  EXPECT_EQ(Slots().GetSlot(Head)->equipmentSet.SetCollectionId, 0);

  EXPECT_EQ(EquipmentSlots::GetSuitEffectName(1), "");
  EXPECT_EQ(EquipmentSlots::GetSuitEffectName(12), "Fx_Equ_red_level_3");
  // Loading the templates shows that the names for tiers 2 to 9 lead to something that can be
  // shown.
  for (int tier = 2; tier <= 9; ++tier) EXPECT_TRUE(LoadTemplate(EquipmentSlots::GetSuitEffectName(tier))) << tier;
}

TEST_F(Gear, TheModelShowsWhatIsWornAndNothingElse) {
  GiveBody();
  EXPECT_EQ(On("Weapon_R"), "Weapon_Sword_1");
  Wear({{111104, 1}, {800102, 8}});
  chara->equipmentAttacher().UpdateEquipments();
  EXPECT_EQ(On("Weapon_R"), "Weapon_Sword_4");
  EXPECT_EQ(On("Weapon_L"), "");
  EXPECT_EQ(On("Bip001 Spine"), "Wings_2");

  // UpdateEquipments is not called here: emptying the storage has to bring the default sword back
  // and drop the wings by itself.
  Wear({});
  EXPECT_EQ(On("Weapon_R"), "Weapon_Sword_1");
  EXPECT_EQ(On("Bip001 Spine"), "");
  // Release removes even the default weapon, which UpdateEquipments would show on an unarmed
  // warrior.
  chara->equipmentAttacher().Release();
  EXPECT_EQ(On("Weapon_R"), "");
}

TEST_F(Gear, ACostumeHidesTheWeaponUntilItIsTakenOff) {
  // The row sets replace_part to 1, the sword's part, and binds the staff to the same bone. The
  // exact match on that bone below thus proves both that the staff is there and that the sword is
  // gone.
  AddTableRows("dress_config", R"([{"id": 800101, "dress_part": 12, "effect": "Weapon_Staff_6", "mode": 1,
                                    "replace_part": 1, "bind_point": "Weapon_R"}])");
  GiveBody();
  Wear({{111104, 1}, {800101, 12}});
  EXPECT_EQ(On("Weapon_R"), "Weapon_Staff_6");
  Wear({{111104, 1}});
  EXPECT_EQ(On("Weapon_R"), "Weapon_Sword_4");
}

TEST_F(Gear, AShapeEndsWithItsCostume) {
  AddTableRows("dress_config", R"([{"id": 800101, "dress_part": 13, "effect": "Actor_Wolf", "mode": 3}])");
  Wear({{800101, 13}});
  chara->EquipDress(Slots().Dresses().at(0));
  EXPECT_EQ(chara->GetPrefabName(), "Actor_Wolf");
  // The costume stays in storage with part 0, and that alone must return the warrior's own prefab,
  // with no call to undo EquipDress.
  Wear({{800101, 0}});
  EXPECT_EQ(chara->GetPrefabName(), "Actor_Warrior");
}

TEST_F(Gear, ASkinnedPartMovesOntoTheWearersSkeleton) {
  // Set before GiveBody, since that is where the attacher puts the models on. No head item is
  // worn, so the slot falls back on this default.
  Slots().GetSlot(Head)->DefaultModelName = "SkinnedHat";
  GiveBody();
  const std::vector<Handle<SceneObject>> parts = chara->equipmentAttacher().GetAttachedObject(Head);
  ASSERT_EQ(parts.size(), 1u);
  SceneObject& body = chara->OwnerActor->Object();
  EXPECT_TRUE(parts[0]->IsChildOf(body));
  // The mesh has to follow the body's own bone. A root bone left on the part's skeleton would not
  // move with the wearer.
  EXPECT_EQ(parts[0]->GetComponent<SkinnedMeshRenderer>()->root_bone, body.FindInTree("Head"));
}

TEST_F(Gear, AnAssassinsTwoBladesTrailDuringASkill) {
  Become(CharacterClassType::Assassin);
  GiveBody();
  EXPECT_EQ(On("Weapon_L"), "Weapon_Dagger_1");
  // Collected once the body and both daggers exist, so the count of lit trails can reach 2.
  const auto trails = chara->OwnerActor->Object().GetComponentsInChildren<WeaponTrail>();
  const auto lit = [&] { return std::ranges::count_if(trails, [](const auto& trail) { return trail->emitting; }); };
  chara->OnCastSkill.Raise({});
  EXPECT_EQ(lit(), 2);
  chara->OnEndCastSkill.Raise({});
  EXPECT_EQ(lit(), 0);
  // Trails are the weapon's, whatever slot is named.
  chara->equipmentAttacher().ActiveTrails(Head);
  EXPECT_EQ(lit(), 2);
  chara->equipmentAttacher().DisableTrails(Head);
  EXPECT_EQ(lit(), 0);
}

// The point of a held weapon in the world: its vertex farthest from the grip.
Vec3 FarEnd(SceneObject& weapon) {
  const Vec3 grip = weapon.GetTransform().Position();
  Vec3 farthest = grip;
  for (const Handle<MeshRenderer>& renderer : weapon.GetComponentsInChildren<MeshRenderer>()) {
    const Mat4& meshToWorld = renderer->Object().GetTransform().LocalToWorld();
    for (const auto& vertex : renderer->mesh->vertices) {
      const Vec3 point(meshToWorld * Vec4(vertex.position, 1));
      if (glm::distance(point, grip) > glm::distance(farthest, grip)) farthest = point;
    }
  }
  return farthest;
}

// A swing's trail runs along the weapon as it is held, out to its point or the staff's head, not through the air
// where the weapon once pointed: the ribbon as drawn, which the left hand's mirrored copy must keep to as well.
TEST_F(Gear, EveryWeaponsTrailEndsAtItsFarEnd) {
  const Handle<Camera> camera = SceneObject::Create()->AddComponent<Camera>();
  for (const CharacterClassType profession :
       {CharacterClassType::Warrior, CharacterClassType::Mage, CharacterClassType::Assassin}) {
    Become(profession);
    GiveBody();
    const auto trails = chara->OwnerActor->Object().GetComponentsInChildren<WeaponTrail>();
    ASSERT_FALSE(trails.empty()) << EnumName(profession);
    chara->OnCastSkill.Raise({});
    // The cast has switched the trails on, and the frames let the ribbon be laid down before its
    // corners are read.
    StepFrames(2);
    for (const Handle<WeaponTrail>& trail : trails) {
      const Vec3 grip = trail->Object().GetTransform().Position(), farthest = FarEnd(trail->Object());
      const float length = glm::distance(farthest, grip);
      // A zero length would make the normalize below divide by zero and the two tolerances
      // meaningless.
      ASSERT_GT(length, 0) << EnumName(profession);
      // The newest rung of the ribbon is its first two corners, the base's and the tip's.
      const Mesh& ribbon = *trail->GeometryFor(*camera).mesh;
      ASSERT_GE(ribbon.vertices.size(), 2u) << EnumName(profession);
      // The base is kept relative to the grip for the projection below, while the tip stays in
      // world space to be compared with the far end.
      const Vec3 base = ribbon.vertices[0].position - grip, tip = ribbon.vertices[1].position;
      EXPECT_LT(glm::distance(tip, farthest), 0.2f * length) << EnumName(profession);
      const Vec3 along = glm::normalize(farthest - grip);
      // Subtracting the part that lies along the weapon leaves only the sideways distance. The
      // base may sit anywhere along the weapon's line, but for a length of 1 it may be no more
      // than 0.05 off it, while the tip may miss the far end by 0.2.
      EXPECT_LT(glm::length(base - glm::dot(base, along) * along), 0.05f * length) << EnumName(profession) << ": base";
    }
    chara->OnEndCastSkill.Raise({});
  }
}

// One model serves both hands: the left holds its mirror image, so that both blades lean out from the body and
// neither stands in its forearm, and the mirrored copy is not drawn inside out.
TEST_F(Gear, AnAssassinsLeftBladeIsTheMirrorImageOfTheRight) {
  Become(CharacterClassType::Assassin);
  GiveBody();
  // The order matters to the checks below: the right hand's blade comes first and the left hand's
  // second.
  const std::vector<Handle<SceneObject>> blades = chara->equipmentAttacher().GetAttachedObject(Weapon);
  ASSERT_EQ(blades.size(), 2u);
  const auto handedness = [](SceneObject& blade) -> std::string {
    // Rotation and positive scale keep the determinant of the 3x3 part above zero, while mirroring
    // along one axis makes it negative.
    return glm::determinant(glm::mat3(blade.GetTransform().LocalToWorld())) > 0 ? "right" : "mirrored";
  };
  EXPECT_EQ(handedness(*blades[0]), "right");
  EXPECT_EQ(handedness(*blades[1]), "mirrored");
  const Handle<Camera> camera = SceneObject::Create()->AddComponent<Camera>();
  for (const Handle<MeshRenderer>& renderer : blades[1]->GetComponentsInChildren<MeshRenderer>()) {
    EXPECT_LT(glm::determinant(glm::mat3(renderer->GeometryFor(*camera).to_world)), 0)
        << "drawn with its fronts turned round";
  }

  // In the body's own space, which the stance holds symmetric across x.
  const Mat4 toBody = glm::inverse(chara->OwnerActor->Object().GetTransform().LocalToWorld());
  const auto inBody = [&](Vec3 point) { return Vec3(toBody * Vec4(point, 1)); };
  const Vec3 right = inBody(FarEnd(*blades[0])) - inBody(blades[0]->GetTransform().Position());
  const Vec3 left = inBody(FarEnd(*blades[1])) - inBody(blades[1]->GetTransform().Position());
  // Without a minimum length, two vectors near zero would pass the mirror check below.
  EXPECT_GT(glm::length(right), 0.3f);
  // Only x changes sign: a right blade of (0.3, 0.1, 0.5) calls for a left one of (-0.3, 0.1,
  // 0.5), within 0.02 on each axis.
  for (const int axis : {0, 1, 2}) EXPECT_NEAR(left[axis], right[axis] * (axis == 0 ? -1 : 1), 0.02f) << axis;
}

TEST_F(Gear, ACopyOfACopyFollowsAChangeOfItem) {
  const auto copy = MakeRef<Wearer>(CharacterClassType::Warrior);
  const auto second = MakeRef<Wearer>(CharacterClassType::Warrior);
  // The first pass fills empty copies, and the second has to overwrite an item already there.
  // Since second reads only from copy, the change must pass through both steps.
  for (const int sword : {111101, 111105}) {
    Wear({{sword, 1}});
    copy->equipmentSlots().CopyFrom(Slots());
    second->equipmentSlots().CopyFrom(copy->equipmentSlots());
    EXPECT_EQ(second->equipmentSlots().GetEquipedItem(Weapon)->Id, sword);
  }
}

TEST(GearServer, ASlotCanBeRaisedOnlyIfUnlockedBehindTheCharacterAndAffordable) {
  EnteredPlayer game;
  // Changes the player on the server, then asks the client's condition. The items are given again
  // on each call, so they do not run short and the answers differ only by level, gold and the
  // unlock.
  const auto canRaise = [&](int level, int gold) {
    game.Arrange([&](server::Player me) {
      me.SetLevel(level);
      me.Info().gold = gold;
      me.Give("(310001,10)");
    });
    return DataGetHelper::GetConditionValue(ENUM_CONDITION_EQUIP_SLOT_CAN_LEVELUP);
  };
  EXPECT_EQ(canRaise(2, 5000), 0);

  // The manager stops listening before it is cleared, so that replies caused by the next canRaise
  // calls do not fill it again. The same level 2 and 5000 gold then turn from 0 to 1.
  SystemUnlockManager::UnRegisterServerEvents();
  SystemUnlockManager::Clear();
  EXPECT_EQ(canRaise(2, 5000), 1);
  EXPECT_EQ(canRaise(2, 0), 0);
  // At level 1 the character is not ahead of the slot, which also starts at level 1, so gold does
  // not help.
  EXPECT_EQ(canRaise(1, 5000), 0);
}

TEST(GearServer, ANewCharacterIsDressedAndCanSwapAndRaiseItsEquipment) {
  LiveServer server;
  server.EnterNewCharacter("Tester", 2);
  const DataStorage& store = DataStorage::Instance();
  // Both helpers search the client's store anew on each call, so the checks see what the latest
  // replies left there.
  const auto slot = [&](int part) { return store.my_equipslot_info_arr.Find(&equipslot_info::equip_type, part); };
  const auto item = [&](int id) { return store.my_item_info_arr.Find(&item_info::item_id, id); };
  // A slot refers to an item by the id of its record, while the item helper searches by item_id.
  // The requests below need the record's id too.
  EXPECT_EQ(slot(1)->item_id, item(121101)->id);

  server.Arrange([](server::Player me) {
    me.SetLevel(3);
    me.Give("(blue_equip_by_level_part_1,1),(111101,1),(121201,1),(gold,5000),(310001,4)");
  });
  for (const int unfit : {111101, 121201, 122101}) {
    Protocol_character::EquipSlotWear(1, item(unfit)->id);
    // Awaited inside the loop, so that a refusal is tied to the item just tried.
    EXPECT_NE(AwaitReplies(), 0) << unfit;
  }
  Protocol_character::EquipSlotWear(1, item(121103)->id);
  EXPECT_EQ(AwaitReplies(), 0);
  // Wearing the new weapon also has to free the old one: its part goes back to 0 while the new one
  // gets 1.
  EXPECT_EQ(std::pair(item(121101)->part, item(121103)->part), std::pair(0, 1));
  EXPECT_THAT(item(121103)->item_arg, testing::StartsWith("(6,"));

  // Level 4 is above the character's 3, so it is refused, while the request for level 3 that
  // follows is accepted.
  Protocol_character::EquipSlotLevelup(1, 4, 0);
  EXPECT_NE(AwaitReplies(), 0);
  Protocol_character::EquipSlotLevelup(1, 3, 0);
  // This request names no slot, and the levels below show its effect: slot 3 reaches 2 while slot
  // 4 stays at 1. One wait covers both requests.
  Protocol_character::EquipSlotLevelup(0, 0, 0);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(std::tuple(slot(1)->level, slot(3)->level, slot(4)->level), std::tuple(3, 2, 1));
}

}  // namespace
}  // namespace tavu
