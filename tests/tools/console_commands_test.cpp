/*
 * Checks how a registry finds the command for a typed line and reads its words, then what the
 * game's own console commands do. Commands that ask the server are followed by AwaitReplies before
 * the data store is read, because the change arrives with the reply; those that set a static or a
 * singleton are checked at once. A word that should be a number and isn't raises a format error,
 * counts as 0 or leaves the setting alone, depending on the command. Tests that change GameDebug
 * reset its switches at the end.
 */
#include <gmock/gmock.h>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "game/character/animation_manager.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item.h"
#include "game/player/pets/pet_manager.h"
#include "game/skills/skill_calculator.h"
#include "net/http_manager.h"
#include "shell/game_debug.h"
#include "shell/notify_mgr.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/server/live_server.h"
#include "tools/console/command_registry.h"

namespace tavu {
namespace {

constexpr int kSweepTicket = 390001;

DataStorage& Mine() { return DataStorage::Instance(); }

// A character without the item has no entry for it, which counts as 0.
int Tickets() {
  const auto ticket = Mine().my_item_info_arr.Find(&item_info::item_id, kSweepTicket);
  return ticket ? ticket->amount : 0;
}

TEST(CommandRegistry, TheLongestCommandThatTheLineBeginsWithWinsAndTakesTheRestAsItsWords) {
  CommandRegistry registry;
  std::string ran;
  ConsoleArguments given;
  // Makes a command that records its own text and the words it was given. The text is copied into
  // the handler because the parameter is gone once this returns, while ran and given are shared
  // with the test.
  const auto command = [&](std::string text) {
    return ConsoleCommand{text, "", [&ran, &given, text](const ConsoleArguments& arguments) {
                            ran = text;
                            given = arguments;
                          }};
  };
  for (const char* text : {"ai", "ai attack", "set player", "set player level", "test"}) registry.Add(command(text));
  // A handler may take no arguments. "win now" still runs it and the word is dropped, which is why
  // the loop doesn't compare the words for "win".
  registry.Add({"win", "", [&] { ran = "win"; }});
  // A text can be registered once; adding it again throws and doesn't replace the first command.
  EXPECT_THROW(registry.Add(command("ai")), std::logic_error);

  // "set player level 3" begins with both "set player" and "set player level"; the longer one wins
  // and leaves "3" as its word. Runs of spaces count as one separator, so "set player  7  x" gives
  // two words.
  const struct {
    const char* line;
    const char* command;
    ConsoleArguments words;
  } cases[] = {
      {"ai attack on", "ai attack", {"on"}},
      {"ai on", "ai", {"on"}},
      {"set player level 3", "set player level", {"3"}},
      {"set player  7  x", "set player", {"7", "x"}},
      {"test stage", "test", {"stage"}},
      {"win now", "win", {}},
  };
  for (const auto& [line, expected, words] : cases) {
    // The old content makes a handler that received no words differ from one that didn't run.
    given = {"stale"};
    EXPECT_TRUE(registry.Run(line)) << line;
    EXPECT_EQ(ran, expected) << line;
    if (ran != "win") EXPECT_EQ(given, words) << line;
  }
  // A match has to end at a word's end: "aim" doesn't run "ai", and "set play" doesn't reach "set
  // player". A line shorter than the commands, such as "set", runs nothing.
  EXPECT_FALSE(registry.Run("aim"));
  EXPECT_FALSE(registry.Run("set"));
  EXPECT_EQ(registry.Match("set play"), nullptr);
}

// The lenient readers turn a bad word into 0, the strict one throws even for trailing letters as
// in "4x". SwitchWord keeps "neither" apart from "off" by returning nullopt, so a command can
// leave its setting or flip it.
TEST(CommandRegistry, ReadsNumbersStrictlyOrLenientlyAndSwitchesOnlyByExactWords) {
  EXPECT_EQ(LenientInt("12"), 12);
  EXPECT_EQ(LenientInt("x"), 0);
  EXPECT_EQ(LenientFloat("1.5"), 1.5f);
  EXPECT_EQ(StrictInt("-4"), -4);
  EXPECT_THROW(StrictInt("4x"), ConsoleFormatError);
  EXPECT_EQ(SwitchWord("on"), true);
  EXPECT_EQ(SwitchWord("off"), false);
  EXPECT_EQ(SwitchWord("On"), std::nullopt);
}

TEST(ConsoleCommands, SendTheirGmRequestsAndAFormatErrorSendsNothing) {
  LiveServer server;
  server.EnterNewCharacter();
  const CommandRegistry& console = ConsoleCommands();

  ASSERT_TRUE(console.Run(fmt::format("add item {},5", kSweepTicket)));
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Tickets(), 5);
  // A comma or a space separates the words, and a missing amount means one, so the tickets go from
  // 5 to 7 to 8. The line with three words after the command adds nothing, or the count would be
  // 9.
  console.Run(fmt::format("add item {} 2", kSweepTicket));
  console.Run(fmt::format("add item {}", kSweepTicket));
  {
    // The expected error lives as long as its block, so it covers the one line run inside it.
    const ExpectedError format("Input string was not in a correct format: \"abc\"");
    console.Run("add item abc");
  }
  console.Run(fmt::format("add item {} 1 1", kSweepTicket));
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Tickets(), 8);

  {
    const ExpectedError format("set player level: Input string was not in a correct format: \"x\"");
    console.Run("set player level x");
  }
  {
    const ExpectedError format("set player pro: Input string was not in a correct format: \"x\"");
    console.Run("set player pro x");
  }
  console.Run("set player level 0");
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_info->level, 1);
  console.Run("set player level 3");
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_info->level, 3);

  console.Run("set stage id 101005");
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_info->stage, 101005);

  // A rebirth counts up without touching the level, which stays at the 3 set above.
  console.Run("set player rebirth 1");
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_info->reborn, 1);
  EXPECT_EQ(Mine().my_character_info->level, 3);
  console.Run("time forward 60");
  console.Run("time forward 0,1");
  EXPECT_EQ(AwaitReplies(), 0);

  console.Run("game speed 2");
  EXPECT_EQ(GameDebug::GameSpeed(), 2);
  // The speed is read leniently: "fast" becomes 0 and is set, where a strict reading would have
  // kept 2.
  console.Run("game speed fast");
  EXPECT_EQ(GameDebug::GameSpeed(), 0);
  GameDebug::ResetSwitches();
}

// Taking a worn dress off recycles the object. Were the bag's own dress put on, that would take
// its stats with it, so the command has to dress the model in a copy with the same Id.
TEST(ConsoleCommands, TryingADressOnDressesTheModelInACopySoTheBagKeepsItsOwn) {
  constexpr std::string_view kDressWithAStat =
      R"json([{"id": 8, "character_id": 1, "amount": 1, "item_id": 800102, "bag": 10, "item_arg": "(3,12)"}])json";
  // The "(3,12)" in the reply gives stat 3 the value 12, which the last check looks up by this
  // key.
  constexpr auto kStat = static_cast<ActorStatType>(3);
  const Ref<Player> me = InstallLocalPlayer();
  ASSERT_TRUE(ConsoleCommands().Run("test dress")) << "an empty dress bag tries nothing on";
  BindReply({{"item_info", kDressWithAStat}});
  // This is a reference to the bag's own list, so the size check after UnEquip sees the bag as it
  // is then.
  const std::vector<Ref<Item>>& bag = InventoryManager::Instance().dressBag().Items();
  ASSERT_EQ(bag.size(), 1u);
  const Ref<Dress> kept = bag.front().As<Dress>();
  ASSERT_TRUE(kept);

  ASSERT_TRUE(ConsoleCommands().Run("test dress"));
  const Ref<Equipment> worn = me->equipmentSlots().GetEquipedItem(kept->Slot);
  ASSERT_TRUE(worn);
  EXPECT_EQ(worn->Id, kept->Id);
  // The Ids match but the objects differ: this is the proof of the copy.
  EXPECT_NE(worn.Get(), kept.Get());
  // Taking the copy off recycles it; the bag's dress keeps its stats.
  me->UnEquip(kept->Slot);
  ASSERT_EQ(bag.size(), 1u);
  EXPECT_EQ(bag.front(), kept);
  ASSERT_TRUE(kept->Stats().StatsList().contains(kStat));
  EXPECT_EQ(kept->Stats().StatsList().at(kStat)->StatModifierValue(), 12);
}

TEST(ConsoleCommands, BattleSwitchesTakeExactlyOnOrOffAndTheDisplaysFlipWithoutAWord) {
  const CommandRegistry& console = ConsoleCommands();
  // The rows build on each other, as a setting keeps its value from line to line. "spawn enemy On"
  // expects false because the "off" before it still holds and "On" isn't an exact switch word.
  const struct {
    const char* line;
    // Held by reference, so that it is read after the line has run and not when the table is
    // built.
    const bool& setting;
    bool expected;
  } cases[] = {
      {"spawn enemy off", GameDebug::IsSpawnEnenmy, false},
      {"spawn enemy On", GameDebug::IsSpawnEnenmy, false},
      {"spawn enemy", GameDebug::IsSpawnEnenmy, false},
      {"ai attack off", GameDebug::IsAutoAttack, false},
      {"show buff", GameDebug::ShowBuff, true},
      {"show buff", GameDebug::ShowBuff, false},
      {"show cd on", GameDebug::ShowCD, true},
      {"chara info", GameDebug::ShowCharaInfo, true},
      {"chara info off", GameDebug::ShowCharaInfo, false},
      {"damage random off", GameDebug::DisableRandomDamage, true},
      {"damage random on", GameDebug::DisableRandomDamage, false},
      {"normal attack off", GameDebug::DisableNormalAttack, true},
      {"power adjust off", GameDebug::DisablePowerAdjust, true},
      {"power adjust", GameDebug::DisablePowerAdjust, true},
  };
  // Three kinds of setting are mixed here. Battle switches ignore a missing or inexact word,
  // displays such as "show buff" flip without one, and the Disable flags are the reverse of the
  // word, so "damage random off" makes DisableRandomDamage true.
  for (const auto& [line, setting, expected] : cases) {
    ASSERT_TRUE(console.Run(line)) << line;
    EXPECT_EQ(setting, expected) << line;
  }
  GameDebug::ResetSwitches();
}

TEST(ConsoleCommands, SettingsOfPetsSkillsAndTheGameTakeTheirWordsAsTheirTablesSay) {
  const CommandRegistry& console = ConsoleCommands();
  const auto run = [&](std::string_view line) { EXPECT_TRUE(console.Run(line)) << line; };

  run("pet count x");
  EXPECT_EQ(PetManager::FightPetCount, 1) << "a word that is no number leaves the count";
  run("pet count 3");
  EXPECT_EQ(PetManager::FightPetCount, 3);
  run("set movespeed rate 1.5");
  EXPECT_EQ(AnimationManager::AddMoveSpeedRate, 1.5f);
  run("combo test 4");
  EXPECT_EQ(GameDebug::ComboLimit, 4);
  {
    const ExpectedError format("combo test: Input string was not in a correct format: \"x\"");
    run("combo test x");
  }
  // The format error is raised before the limit changes, so the 4 stays.
  EXPECT_EQ(GameDebug::ComboLimit, 4);

  run("damage rate 2");
  run("damage rate 0");
  EXPECT_EQ(SkillCalculator::Instance().DamageRate, 2) << "0 or less changes nothing";

  run("show donation uid");
  // Get gives something that may be empty, and the assertion ends the test before the next line
  // would dereference it.
  ASSERT_TRUE(TD::obj.Get<bool>("show_donation_uid"));
  EXPECT_TRUE(*TD::obj.Get<bool>("show_donation_uid")) << "absent, it becomes true";
  run("show donation uid");
  EXPECT_FALSE(*TD::obj.Get<bool>("show_donation_uid"));

  // Without a word these commands flip their flags, so the values expected below rely on the flags
  // being off at this point.
  for (const char* line : {"show jobs", "sdk log", "bad network", "show msg id"}) run(line);
  EXPECT_TRUE(DataParserHelper::DisplayId);
  EXPECT_TRUE(GameDebug::ShowJobStats);
  EXPECT_TRUE(GameDebug::ShowPlatformLog);
  EXPECT_TRUE(HttpManager::Instance().testBadNetwork);
  // The second run flips the flag back, which also keeps it from staying on for later requests.
  run("bad network");
  EXPECT_FALSE(HttpManager::Instance().testBadNetwork);

  // The value starts out empty, so a 5 shows that the listener was called and that the typed word
  // reached it as an int.
  struct Heard : Tracked {
    std::optional<int> value;
  } heard;
  Messenger::AddListener("Console_Test", &heard, [&](int value) { heard.value = value; });
  run("broadcast Console_Test 5");
  EXPECT_EQ(heard.value, 5);
  GameDebug::ResetSwitches();
}

}  // namespace
}  // namespace tavu
