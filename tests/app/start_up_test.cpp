/*
 * Drives the client from its launch through login and character creation into the lobby, and
 * checks that it copes when the server goes down, a reply is damaged, an entry is refused or a
 * download is offered. A test first arranges the fixture's server options, because Launch starts
 * the server from them, and then plays short scripts through the playtest command table. Server
 * and driver are separate members of the fixture, so a test can take the server away from under a
 * running client and put it back. Scripts work the panels, while stored state is read straight
 * from singletons such as DataStorage.
 */
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "data/local_data.h"
#include "data/local_pack.h"
#include "engine/assets/assets.h"
#include "engine/assets/packages.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/device/activity_bridge.h"
#include "engine/device/zip.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "game/account/account.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/player/pets/pet.h"
#include "game/player/pets/pet_database.h"
#include "game/player/player_manager.h"
#include "net/http_manager.h"
#include "net/platform_manager.h"
#include "server/core/content_tables.h"
#include "server/core/features.h"
#include "server/core/refusal.h"
#include "server/practice_server.h"
#include "shell/asset_manager.h"
#include "shell/deployment.h"
#include "shell/game_debug.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"
#include "shell/time_manager.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "tests/playtest/error_watch.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/temp_data_folder.h"
#include "tests/support/server/scripted_server.h"
#include "ui/features/lobby/game_entry.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/features/login/login_scene.h"
#include "ui/framework/ui_hub.h"

namespace tavu::playtest {
namespace {

// The three pieces below are played in order, each starting on the screen where the one before
// ended. Tests that must act or look in between, as when an entry is refused, play them one at a
// time.
constexpr std::string_view kToCreation = "wait-panel Login\ntap Login 3\ntap LoginMain 1\nwait-panel CharaCreate\n";
constexpr std::string_view kCreate = "type CharaCreate 3 Aria\ntap CharaCreate 2\n";
// The battle panel alone is not enough: the loading screen may still cover it and requests may
// still be open, so both are waited out before a test reads any state.
constexpr std::string_view kInLobby = "wait-panel BattleMain\nwait-gone Loading\nwait-replies\n";

/// The whole client, on a server that the test can arrange and take down.
class StartUp : public testing::Test {
 protected:
  /// `before` is a script of what must come before anything is played.
  void Launch(std::string_view before = "") {
    Time::StepDateFrom(Time::UnixMilliseconds());
    options_.data_dir = folder_.Path() / "server";
    server_.emplace(options_);
    // Keeps the port that the server took, so that emplacing a server again from the same options
    // puts it back at the address the client already has.
    options_.port = server_->Port();
    driver_.emplace(AppOptions{.entry_url = server_->Url()}, errors_);
    // Played before the game starts, so that a link fault set up here is in place before the
    // game's own requests.
    Play(before);
    driver_->StartGame();
  }

  void Play(std::string_view script) {
    const CommandTable commands = AllCommands();
    for (const Step& step : ParseScript(script)) {
      // A failing line ends only this call: a fatal assertion returns from Play, and the test's
      // body goes on with its next statement.
      ASSERT_NO_THROW(commands.Find(step).run(*driver_, step)) << step.Text();
    }
  }

  void PlayIntoLobby() {
    for (const std::string_view script : {kToCreation, kCreate, kInLobby}) Play(script);
  }

  // Members are destroyed in reverse order, so the driver goes before the server it talks to, and
  // both go before the error watch and the folder.
  TempDataFolder folder_;
  ErrorWatch errors_;
  server::ServerOptions options_;
  std::optional<server::PracticeServer> server_;
  std::optional<Driver> driver_;
};

TEST_F(StartUp, AServerThatIsDownIsTriedAgain) {
  Launch();
  // The error is announced twice because two parties listen: this object answers to the test's own
  // log check, and the script line below to the driver's error watch, which otherwise fails the
  // run.
  const ExpectedError down("GetPrototypeEntry failed");
  Play("expect-error GetPrototypeEntry failed");
  server_.reset();
  Play("wait-panel CheckDialog\nexpect-text CheckDialog * can't be reached");
  server_.emplace(options_);
  Play("tap CheckDialog 1\nwait-panel Login");
}

TEST_F(StartUp, PlayGoesOnWhenALostServerIsBack) {
  Launch();
  PlayIntoLobby();
  const ExpectedError down("failed:");
  Play("expect-error failed:");
  server_.reset();
  Play("wait-panel CheckDialog 120");
  server_.emplace(options_);
  // That the dialog goes is not enough. Three seconds later, with the replies in, neither it nor
  // the waiting screen may have come back.
  Play(
      "tap CheckDialog 1\nwait-gone CheckDialog\nwait 3\nwait-replies\nexpect-count Waiting 0\nexpect-count "
      "CheckDialog 0");
}

TEST_F(StartUp, TheIntroLeadsToTheSplashOnceAndThenToLogin) {
  // The content as built, but for an entry that starts with the intro.
  const files::Path root = folder_.Path() / "content";
  // Files are linked one by one under real folders, so that a single link can be replaced by an
  // edited file while the built content stays as it is.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Assets::Root())) {
    if (entry.is_directory()) continue;
    const files::Path copy = root / std::filesystem::relative(entry.path(), Assets::Root());
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::create_symlink(entry.path(), copy);
  }
  const files::Path scene = root / "scenes/GameLauncher.xml";
  std::string text = files::Read(scene).value();
  // The link has to go first: writing through it would change the built scene itself.
  std::filesystem::remove(scene);
  ASSERT_TRUE(files::Write(scene, Replace(text, "<GameEntry ", R"(<GameEntry originState="Intro" )")));
  Assets::SetRoot(root);

  Launch();
  Play("wait-panel IntroMain\nexpect-count SplashMain 0\nwait-panel SplashMain\nexpect-count IntroMain 0");
  // With the login panel already up, the event must start nothing anew: two seconds later there is
  // still one splash and no loading screen.
  Play(
      "wait-panel Login\nbroadcast game_movie_play_finished\nwait 2\nexpect-count SplashMain 1\nexpect-count Loading "
      "0");
}

TEST_F(StartUp, ATableCountPastWhatTheGameUsesLeavesItsRowOutAndStillReachesLogin) {
  // 1e308 saturates to the same count.
  options_.tables = {{"pet_star_upgrade_config", R"([{"id": 1, "add_battle_skill": 1},
      {"id": 2, "add_battle_skill": 2147483647}, {"id": 3, "add_battle_skill": 1e308}, {"id": 4}])"}};
  const ExpectedError second("pet_star_upgrade_config row 2: add_battle_skill is 2147483647");
  const ExpectedError third("pet_star_upgrade_config row 3: add_battle_skill is 2147483647");
  // The server reads its tables alike.
  errors_.Announce(LogSeverity::Error, "pet_star_upgrade_config row 2: add_battle_skill", 0);
  // Both readers meet the bad rows while starting up, so all announcements stand before Launch.
  // The 0 is given where a script's line number would be, as no line announces these.
  errors_.Announce(LogSeverity::Error, "pet_star_upgrade_config row 3: add_battle_skill", 0);
  Launch();
  Play("wait-panel Login");
  const PetStarDatabase& stars = PetStarDatabase::Instance();
  EXPECT_TRUE(stars.GetById(1) && !stars.GetById(2) && !stars.GetById(3));
  ASSERT_TRUE(stars.GetById(4));
  // Row 4 leaves the count out and is kept with a single level of 1, so a missing count is not
  // treated as a bad one.
  EXPECT_EQ(stars.GetById(4)->SkillLevels, std::vector<int>{1});
}

TEST_F(StartUp, AnUnreadableSettingEndsInTheRetryNoticeAndTheRetryGoesOn) {
  ScriptedServer scripted;
  // The slash added here is counted out again when the port is cut from the address. If it ends in
  // ":8080/", the text after the last colon is taken with length size - colon - 2, which leaves
  // out the colon and the slash and gives "8080".
  const std::string url = Deployment::Current().distribution.entryUrlOverride + "/";
  // The tables as they would be after an earlier start, which a hostile catalogue now says are stale.
  const int port = ParseInt(std::string_view(url).substr(url.rfind(':') + 1, url.size() - url.rfind(':') - 2));
  DataManager::WritePackFile(server::ContentTables(port, {}).texts);
  // Catalogue and setting are answered as a pair. The new digest makes the client fetch the
  // setting instead of using its stored copy, and the second answer is what it then gets: "null",
  // which yields no setting, or later a readable row.
  const auto serve = [&](std::string_view digest, std::string_view setting) {
    scripted.Answer(
        {{"prototype_config", fmt::format(R"([{{"id": 1, "name": "server_setting", "md5": "{}"}}])", digest)}});
    scripted.Answer({{"server_setting", setting}});
  };
  scripted.Answer({{"version_info", fmt::format(R"({{"id": 1, "server_url": "{}"}})", url)}});
  serve("broken", "null");
  Time::StepDateFrom(Time::UnixMilliseconds());
  driver_.emplace(AppOptions{.entry_url = url}, errors_);
  {
    // These expectations live only as long as this block, so they don't cover the retry played
    // after it.
    const ExpectedError unreadable("LoadPrototype Error: name=s_server_setting");
    const ExpectedError missing("the configuration has no server_setting");
    Play("expect-error name=s_server_setting\nexpect-error the configuration has no server_setting");
    driver_->StartGame();
    Play("wait-panel CheckDialog_Notify\nexpect-text CheckDialog_Notify * can't be reached");
  }
  serve("mended", R"({"id": 1, "android_default_fps": 30})");
  Play("tap CheckDialog_Notify 1\nwait-panel Login");
  // The scripted server is local to this test and would be destroyed before the fixture's driver,
  // so the driver is ended here, while its server still exists.
  driver_.reset();
}

TEST_F(StartUp, ADeclinedDownloadStillLeadsToLogin) {
  const PackageManifest manifest{{{.name = "heroes", .hash = "aa"}, {.name = "maps", .hash = "bb"}}};
  ASSERT_TRUE(files::Write(folder_.Path() / "server/packages" / PackageLoader::kPlatformFolder, manifest.ToPackage()));
  // The notice adds up the sizes of the rows whose hash codes match the manifest's: 12 + 0.5 gives
  // the 12.5 MB expected below.
  options_.tables = {
      {"patch_config",
       R"([{"id": 1, "hash_code": "aa", "pack_size": 12}, {"id": 2, "hash_code": "bb", "pack_size": 0.5}])"}};
  Launch();
  Play(
      "wait-panel CheckDialog_Notify\nexpect-text CheckDialog_Notify * 12.5 MB\ntap CheckDialog_Notify 2\nwait-panel "
      "Login");
}

TEST_F(StartUp, AnUnlistedPackageIsSizedByTheManifestAndItsFailedDownloadIsNamed) {
  // No table row gives this package a size, so the manifest's own is shown: 3 * 512 * 1024 =
  // 1572864 bytes, which is 1.5 MB. Only the manifest is written to the server's folder, not the
  // package, so the accepted download fails.
  const PackageManifest manifest{{{.name = "ghost", .hash = "cc", .size = 3 * 512 * 1024}}};
  ASSERT_TRUE(files::Write(folder_.Path() / "server/packages" / PackageLoader::kPlatformFolder, manifest.ToPackage()));
  std::vector<std::string> warnings;
  const int observer = AddLogObserver([&](LogSeverity severity, std::string_view text) {
    if (severity == LogSeverity::Warning) warnings.emplace_back(text);
  });
  errors_.Announce(LogSeverity::Warning, "ghost (", 0);
  Launch();
  Play("wait-panel CheckDialog_Notify\nexpect-text CheckDialog_Notify * 1.5 MB of new\ntap CheckDialog_Notify 1\n");
  Play("wait-panel Login");
  // The observer holds a reference to the local list of warnings, so it has to be removed before
  // the test returns.
  RemoveLogObserver(observer);
  EXPECT_TRUE(std::ranges::any_of(warnings, [](const std::string& line) {
    // The message's blanks are no-break spaces.
    return line.find("downloaded:") < line.find("ghost (");
  })) << Join(warnings, "\n");
}

TEST_F(StartUp, ACreationReplyOfTheWrongTypeIsReportedAndTheCharacterMadeIsEntered) {
  bool garbled = true;
  options_.extend = [&garbled](server::Features& features) {
    features.on_new_character.push_back([&garbled](server::Request& request, server::Player) {
      // The exchange clears the flag as it reads it, so only the first creation has its reply
      // overwritten with a list. The server has made the character by then, and the name checked
      // at the end shows that the client found and entered it.
      if (std::exchange(garbled, false)) request.reply.SendText("both_character_info", "[1]");
    });
  };
  Launch();
  Play(kToCreation);
  errors_.Announce(LogSeverity::Error, "both_character_info", 0);
  errors_.Announce(LogSeverity::Error, "CreateCharacter Args:", 0);
  const ExpectedError reply("PHP Result:"), cause("CreateCharacter Args:");
  Play(kCreate);
  Play(kInLobby);
  EXPECT_EQ(DataStorage::Instance().my_character_info->name, "Aria");
}

TEST_F(StartUp, AnAcceptedDownloadIsUsed) {
  const std::string package = codecs::WriteZip({{"texts/Motto.txt", "from the server"}});
  ASSERT_TRUE(files::Write(folder_.Path() / "server/packages/mottos", package));
  // The digest is taken from the package's own bytes, so that the row matches the file that the
  // server hands out.
  options_.tables = {
      {"patch_config", fmt::format(R"([{{"id": 1, "hash_code": "{}", "pack_size": 3}}])", codecs::Md5Hex(package))}};
  Launch();
  Play(
      "wait-panel CheckDialog_Notify\nexpect-text CheckDialog_Notify * 3 MB\ntap CheckDialog_Notify 1\nwait-panel "
      "Login");
  // The asset is asked for by its bare name, though the package holds it as texts/Motto.txt.
  const Ref<TextAsset> motto = AssetManager::Instance().LoadAsset<TextAsset>("Motto");
  ASSERT_TRUE(motto);
  EXPECT_EQ(motto->text, "from the server");
}

TEST_F(StartUp, AStoredGuestLogsInByItselfAndARefusedOneGetsThePanel) {
  Launch();
  Play("wait-panel Login\ntap Login 3\nwait-panel LoginMain");
  EXPECT_EQ(LD::GetString(LD::kGuestPasswordKey).size(), 6u);
  const int account = DataStorage::Instance().my_account_info->id;

  // Closing the panel and checking again stands for a later start: the stored name and password
  // must log in without the Login panel and reach the same account.
  UIHub::CloseUI(UIPanelType::LoginMain);
  UIScene_Login::Instance().CheckToLogin();
  Play("expect-count Login 0\nwait-panel LoginMain");
  EXPECT_EQ(DataStorage::Instance().my_account_info->id, account);

  UIHub::CloseUI(UIPanelType::LoginMain);
  // With the stored password spoilt, the login is refused and the Login panel returns. The guest
  // who gets in after that has a different account id.
  LD::Set(LD::kGuestPasswordKey, "wrong");
  UIScene_Login::Instance().CheckToLogin();
  Play(
      "wait-panel Login\ntap CheckDialog_Notify 1\ntap Login 4\ntap CheckDialog_Notify 1\ntap Login 3\nwait-panel "
      "LoginMain");
  EXPECT_NE(DataStorage::Instance().my_account_info->id, account);
}

TEST_F(StartUp, ARefusedEntryStaysOutOfTheGameAndCanBeTriedAgain) {
  options_.extend = [](server::Features& features) {
    // The counter lives in the handler and lasts across requests: the first entry is refused, as 1
    // > 1 is false, and the second passes, as 2 > 1.
    features.on_enter.push_back(
        [tries = 0](server::Request&, server::Player) mutable { server::Require(++tries > 1, "The gate is shut."); });
  };
  Launch();
  Play(kToCreation);
  Play(kCreate);
  Play("wait 8\nexpect-count Loading 0\nexpect-count BattleMain 0");
  UIHub::CloseUI(UIPanelType::CheckDialog_Notify);
  Play("tap CharaCreate 2");
  Play(kInLobby);
  // The second tap on the creation button must enter the character already made; a count of 2
  // would mean that it had made another.
  EXPECT_EQ(DataStorage::Instance().dict_character_info.Count(), 1);
}

TEST_F(StartUp, ACreationWhoseReplyIsCutEntersTheCharacterThatTheServerMade) {
  // Only the reply is damaged, not the request, so the server has made the character while the
  // client sees a failure. A client that simply created again would end up with two, hence the
  // count checked below.
  Launch("faulty-link 0 drop\nnext-fault CreateCharacter cut");
  const ExpectedError cut("CreateCharacter failed:Damaged reply");
  Play("expect-error CreateCharacter failed:Damaged reply\nexpect-warning DeCompress");
  Play(kToCreation);
  Play(kCreate);
  Play(kInLobby);
  Play("expect-idle-link");
  ASSERT_EQ(DataStorage::Instance().dict_character_info.Count(), 1);
  EXPECT_EQ(DataStorage::Instance().my_character_info->name, "Aria");
}

TEST_F(StartUp, APublishersPlayerLogsInThroughItsSdkAndNeverAsTheGuest) {
  Deployment::Current().distribution.disType = EDistributionType::Wd;
  // The bridge is scripted before Launch because the SDK login starts by itself: the first script
  // reaches LoginMain without a tap on Login.
  auto& bridge = dynamic_cast<ScriptedBridge&>(ActivityBridge::Current());
  bridge.On("Login", [&](const ActivityBridge::Arguments&) {
    bridge.Deliver("OnResult", "(10001)");
    // The second and third fields come back to the server as the token and the user, which is why
    // the list of checks reads "secret me".
    bridge.Deliver("OnResult", "(10003),(secret),(me)");
    return true;
  });
  // The publisher vouches for the user; the server keeps an account for each.
  std::vector<std::string> checked;
  options_.extend = [&checked](server::Features& features) {
    features.OnPublic("SDKCheck", [&features, &checked](server::Request& request, const std::string& token,
                                                        const std::string& user, int) {
      checked.push_back(token + " " + user);
      const RequestParameters login{{"account_name", "sdk-" + user}, {"password", token}, {"udid", ""}};
      // A user's first login is refused for want of an account, and the catch then creates one.
      // After the sign-out the same user logs in again, and this time the account is there.
      try {
        features.Serve(request, "LoginAccount", login);
      } catch (const server::Refusal&) {
        features.Serve(request, "CreateAccount",
                       {{"account_name", "sdk-" + user},
                        {"password", token},
                        {"create_type", "0"},
                        {"social_token", ""},
                        {"channel", ""},
                        {"udid", ""}});
      }
    });
  };
  Launch();
  Play("wait-panel LoginMain\nexpect-count Login 0\ntap LoginMain 1\nwait-panel CharaCreate");
  Play(kCreate);
  Play(kInLobby);
  ExitLobby();
  Play("wait-panel Login\ntap Login 3\nwait-panel LoginMain\ntap LoginMain 1\ntap LoginCharaSelect 2");
  Play(kInLobby);
  // One check for each of the two logins, so coming back after a sign-out asks the publisher again
  // instead of reusing the earlier answer.
  EXPECT_THAT(checked, testing::ElementsAre("secret me", "secret me"));
  EXPECT_FALSE(LD::Has(LD::kGuestAccountKey));
}

TEST_F(StartUp, ARefusedSdkTokenOffersTheLoginButtonAgain) {
  Deployment::Current().distribution.disType = EDistributionType::Wd;
  auto& bridge = dynamic_cast<ScriptedBridge&>(ActivityBridge::Current());
  bridge.On("Login", [&](const ActivityBridge::Arguments&) {
    bridge.Deliver("OnResult", "(10001)");
    bridge.Deliver("OnResult", "(10003),(forged),(me)");
    return true;
  });
  Launch();
  Play("wait-panel CheckDialog_Notify\nexpect-text CheckDialog_Notify * SDKCheck\ntap CheckDialog_Notify 1");
  Play("tap Login 3\nwait-panel CheckDialog_Notify\nexpect-count LoginMain 0");
  // One call comes from the start itself and one from the tap on the Login button, which shows
  // that the refusal left the button working.
  EXPECT_EQ(std::ranges::count(bridge.Calls(), "Login", &ScriptedBridge::RecordedCall::method), 2);
}

TEST_F(StartUp, TheAlternateSkinOffersNoServerListAndStillLeadsIntoTheLobby) {
  Launch();
  Play("wait-panel Login");
  // The version info is dereferenced here, so it must have arrived; waiting for the Login panel
  // first ensures that.
  DataStorage::Instance().my_version_info->client_control = 1;
  Play("tap Login 3\nwait-panel LoginMain\ntap LoginMain 3\nwait 1\nexpect-count SelectServer 0");
  Play("tap LoginMain 1\nwait-panel CharaCreate");
  Play(kCreate);
  Play(kInLobby);
}

TEST_F(StartUp, ASelectionThatIsRefusedEntryCanBeLeftOrTriedAgain) {
  bool shut = false;
  options_.extend = [&shut](server::Features& features) {
    // The handler reads the test's flag by reference, so the gate can be shut and opened while the
    // server runs. It starts open, because a character must have been made before there is a
    // selection to refuse.
    features.on_enter.push_back([&shut](server::Request&, server::Player) { server::Require(!shut, "Shut."); });
  };
  Launch();
  PlayIntoLobby();
  ExitLobby();
  shut = true;
  Play("wait-panel Login\ntap Login 3\ntap LoginMain 1\ntap LoginCharaSelect 2\nwait 8");
  Play("expect-count Loading 0\nexpect-count BattleMain 0");
  UIHub::CloseUI(UIPanelType::CheckDialog_Notify);
  // Leaving the selection after a refusal enters nothing.
  Play("tap LoginCharaSelect 1\ntap CheckDialog_Notify 1\nwait-panel Login\nwait 2\nexpect-count BattleMain 0");
  Play("tap Login 3\ntap LoginMain 1\ntap LoginCharaSelect 2\nwait 8\nexpect-count BattleMain 0");
  UIHub::CloseUI(UIPanelType::CheckDialog_Notify);
  shut = false;
  Play("tap LoginCharaSelect 2");
  Play(kInLobby);
}

TEST_F(StartUp, TheCharacterListShowsThePowerOfACharacterThatLeftBeforeItsFirstFight) {
  Launch();
  Play(kToCreation);
  Play(kCreate);
  Play("wait-panel BattleMain\nwait-replies");
  // Read before leaving, as the player manager is gone once the lobby has been left. The list must
  // later show this same number.
  const int power = PlayerManager::LocalPlayer()->Power();
  ASSERT_GT(power, 1);
  ExitLobby();
  Play("wait-panel Login\ntap Login 3\ntap LoginMain 1\nwait-panel LoginCharaSelect");
  Play("expect-text ItemCharaInfoLogin 5 " + ToText(power));
}

TEST_F(StartUp, AnOldClientUnderReviewMustUpdateButOpensOnlyWebAddresses) {
  options_.tables = {{"shop_setting", R"({"approve_version": 1})"},
                     {"server_setting", R"({"limit_version": 9008, "download_url": "file:///etc/passwd"})"}};
  Launch();
  Play("expect-warning it is not a web address");
  Play(
      "wait-panel LoginMain_BS\ntype LoginMain_BS 1 ann\ntype LoginMain_BS 2 secret\ntap LoginMain_BS 3\n"
      "tap CheckDialog_Notify 1");
  // The dialog still ends the game, but the address from the settings is a file and not a web
  // page, so none was opened.
  EXPECT_TRUE(platform::QuitRequested());
  EXPECT_EQ(platform::LastOpenedUrl(), "");
}

TEST_F(StartUp, DeveloperTapsCountOnlyWithTheirThresholds) {
  Launch();
  Play("wait-panel Login\ntap Login 5\ntap Login 5");
  EXPECT_EQ(GameDebug::CheatOpen, 0);
  // The two taps before this must not have been counted, or the next would be the third. From here
  // the second tap gives level 1, the third level 2 and the fourth turns it off again; the fifth
  // and sixth then start over with 0 and 1.
  Deployment::Current().developerTaps = {2, 3, 4};
  for (const int level : {0, 1, 2, 0, 0, 1}) {
    Play("tap Login 5");
    EXPECT_EQ(GameDebug::CheatOpen, level);
  }
}

TEST_F(StartUp, ComingBackReentersOnANewGameDayAndSignsOutAfterAnHour) {
  Launch();
  PlayIntoLobby();
  int entries = 0;
  NotifyMgr::AddListener(Events::ServerEnterCharacter, [&](int) { ++entries; });
  // Time away and server date are set separately, so that each rule can be tried alone. Moving the
  // last sign of life into the past stands for the absence, and the focus change for the return.
  const auto come_back = [&](double minutes_away, const char* server_time) {
    TimeManager::SyncServerTime(server_time);  // Years from the device's clock.
    HttpManager::Instance().last_alive_time = Time::LocalNow().AddMinutes(-minutes_away);
    World::NotifyFocusChanged(true);
    Play("wait 1");
  };
  come_back(59, "2040-01-01 12:00:00");
  EXPECT_EQ(entries, 0);
  // Twenty minutes is well under the hour, so the re-entry comes from the date, which has moved
  // from noon to 05:10 on the next day.
  come_back(20, "2040-01-02 05:10:00");
  EXPECT_EQ(entries, 1);
  EXPECT_TRUE(UIScene_Lobby::Instance().hasEnter());
  // Now 61 minutes, just past the hour that the 59 above stayed within, on an unchanged day: the
  // player is signed out instead of entered again.
  come_back(61, "2040-01-02 12:00:00");
  EXPECT_FALSE(UIScene_Lobby::Instance().hasEnter());
  Play("wait-panel Login\ntap Login 3\ntap LoginMain 1\ntap LoginCharaSelect 2");
  Play(kInLobby);
}

TEST_F(StartUp, TwentySignOutsFromBattleLeaveNothingGrowing) {
  Launch();
  PlayIntoLobby();
  // Taken at the login screen after each sign-out, so that whatever a round in battle leaves
  // registered, running or pooled shows as a higher count.
  const auto counts = [] {
    return std::tuple(Messenger::ListenerCount(), JobManager::Instance().JobCount(), World::Roots().size(),
                      ObjectPool<Player>::Instance().FreeCount(), ObjectPool<Pet>::Instance().FreeCount());
  };
  decltype(counts()) settled;
  for (int round = 0; round < 20; ++round) {
    Play("wait 3\nwait-replies");
    ExitLobby();
    Play("wait-panel Login\nwait 1");
    EXPECT_FALSE(PlayerManager::Instance() || DataStorage::Instance().my_character_info);
    // Rounds 0 to 3 may still fill pools and caches, so each sets the mark anew and is compared
    // with itself. From round 4 to 19 the counts must equal those of round 3 exactly.
    if (round <= 3) settled = counts();
    EXPECT_EQ(counts(), settled) << "round " << round;
    Play("tap Login 3\ntap LoginMain 1\ntap LoginCharaSelect 2");
    Play(kInLobby);
  }
}

}  // namespace
}  // namespace tavu::playtest
