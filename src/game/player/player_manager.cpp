/*
 * Runs the life of the current player, from the first character record through store updates to
 * signing out. SetInstance drives it: it unregisters and tears down the old manager, then
 * registers and initialises the new one. A manager may be installed before its player exists;
 * ServerUpdatePlayer then builds the player from the stored record and registers again. The
 * sub-managers are made on demand and dropped together at teardown. Slots hold managers too, and
 * releasing one ends the session only if it is the current one.
 */
#include "game/player/player_manager.h"

#include <utility>

#include "data/data_manager.h"
#include "game/buffs/buff.h"
#include "game/buffs/buff_container.h"
#include "game/character/character_database.h"
#include "game/character/character_manager.h"
#include "game/character/evolve_manager.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/modes/game_root.h"
#include "game/modes/stages/stage_manager.h"
#include "game/modes/story/cut_scene_manager.h"
#include "game/player/activities.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/friends.h"
#include "game/player/items/currency_manager.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/shop.h"
#include "game/player/mail.h"
#include "game/player/pets/pet_database.h"
#include "game/player/pets/pet_manager.h"
#include "game/player/quests/quest_manager.h"
#include "game/player/sign_in.h"
#include "game/player/star_formation_manager.h"
#include "game/player/statistics.h"
#include "game/skills/skill_manager.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

constexpr int kMazeBuffType = 5;

const DataStorage& Store() { return DataStorage::Instance(); }

// The instance stays the same until TearDown resets managers_, so a reference from the accessors
// must not be kept past that.
template <class Manager>
Manager& Lazy(Ref<Manager>& manager) {
  if (!manager) manager = MakeRef<Manager>();
  return *manager;
}

Ref<CharacterAsset> TemplateOfClass(int classType) {
  return CharacterDatabase::Instance().GetByClass(static_cast<CharacterClassType>(classType));
}

}  // namespace

void RegisterPlayer() { DatabaseManager::Instance().Register<PetDatabase, PetStarDatabase>(); }

PlayerHooks& PlayerManager::Hooks() {
  static PlayerHooks hooks;
  return hooks;
}

// Installing the manager that is already current does nothing, not even Init. The old one is torn
// down before the new one registers, so the two don't listen at the same time.
void PlayerManager::SetInstance(Ref<PlayerManager> manager) {
  if (manager == instance_) return;
  // It stays current to the end, since what it releases still looks for the local player.
  if (const Ref<PlayerManager> previous = instance_) {
    previous->UnRegisterServerEvents();
    previous->UnRegisterUIEvents();
    previous->TearDown();
  }
  // Set before registration and Init, since code reached from them may ask for Instance() or
  // LocalPlayer().
  instance_ = manager;
  if (!manager) return;
  manager->RegisterServerEvents();
  manager->RegisterUIEvents();
  manager->Init();
}

void PlayerManager::SetPlayer(Ref<Player> player) {
  player_ = std::move(player);
  if (player_) player_->ParentManager = this;
}

int PlayerManager::PlayerUID() const { return player_->UID; }

CurrencyManager& PlayerManager::CurrencyMgr() { return Lazy(managers_.currencies); }
StageManager& PlayerManager::StageMgr() { return Lazy(managers_.stages); }
CutSceneManager& PlayerManager::CutSceneMgr() { return Lazy(managers_.cutScenes); }
ShopManager& PlayerManager::ShopMgr() { return Lazy(managers_.shops); }
MailManager& PlayerManager::MailMgr() { return Lazy(managers_.mails); }
SignInManager& PlayerManager::SignInMgr() { return Lazy(managers_.signIn); }
StatisticManager& PlayerManager::StatisticMgr() { return Lazy(managers_.statistics); }
FriendManager& PlayerManager::FriendMgr() { return Lazy(managers_.friends); }

QuestManager& PlayerManager::QuestMgr() {
  QuestManager& quests = Lazy(managers_.quests);
  // The quest manager can be made before there is a player, as RegisterServerEvents does when none
  // is set, so a later call fills in the owner.
  if (!quests.ParentChara) quests.ParentChara = player_.Get();
  return quests;
}

SpreadManager& PlayerManager::SpreadMgr() {
  // Only a new one reads the prototypes; later calls return it as it is.
  if (!managers_.spread) Lazy(managers_.spread).UpdateByPrototype();
  return *managers_.spread;
}

Ref<Player> PlayerManager::Create(int classType, const PlayerAccount& account) {
  const Ref<CharacterAsset> asset = TemplateOfClass(classType);
  if (!asset) return nullptr;
  const Ref<Player> player = Character::Create<Player>(asset);
  player->UID = account.UID;
  player->Name = account.Name;
  // The account is taken over although the player isn't installed. An unknown class has returned
  // before this and leaves it alone.
  Account = account;
  return player;
}

void PlayerManager::CreateByStorage(const character_info& info) {
  // The class is checked first, so without a template CharacterManager isn't asked for a player
  // and player_ stays as it was.
  const Ref<Player> player = TemplateOfClass(info.career) ? CharacterManager::CreatePlayer(info.id) : nullptr;
  if (!player) return;
  SetPlayer(player);
  UpdateStoragePlayerInfo(info);
}

void PlayerManager::UpdateStoragePlayerInfo(const character_info& info) {
  Account.AccountToken = info.access_token;
  Account.Name = info.name;
  Account.UID = info.account_id;
  player_->UpdateByStorageData(info);
  // A stage without a row keeps the former stage level, while StageId is still taken over below.
  if (const auto stage = PrototypeStorage::Instance().dict_stage_config.Get(info.stage)) {
    singleplayStatus.SetStageLevel(stage->progress);
  }
  singleplayStatus.StageId = info.stage;
}

void PlayerManager::UpdateBuffs(const Ref<Player>& chara) {
  if (!chara->OwnerActor) return;
  const RecordList<buff_info> records =
      chara->IsLocalPlayer() ? Store().my_buff_info_arr : Store().dict_buff_info_arr.Get(chara->UID);
  // Both server sources are emptied before the records are added, so a buff that the server no
  // longer lists disappears and a repeated update doesn't double the rest.
  chara->Buffs().ClearBuffsBySource(BuffSourceType::SystemBuff);
  chara->Buffs().ClearBuffsBySource(BuffSourceType::MazeBuff);
  for (const Ref<buff_info>& record : records.FindAll(&buff_info::character_id, chara->UID)) {
    // Maze buffs stay in the records but are put on only when this runs inside the maze mode.
    if (record->buff_type == kMazeBuffType && GameRoot::CurrentModeType() != GameModeType::MazeAdventure) continue;
    const Ref<Buff> buff = SkillManager::CreateBuff(record->buff_id);
    if (!buff) continue;
    // Record, caster and owner are set before AddBuff, so that the container receives a finished
    // buff.
    buff->UpdateByStorage(*record);
    buff->SetCaster(chara);
    buff->SetOwner(chara);
    chara->Buffs().AddBuff(buff);
  }
}

// Listeners run in the order of registration: slots look their items up in the bags, and so on.
void PlayerManager::RegisterServerEvents() {
  // Without a player its own managers are left out; ServerUpdatePlayer repeats the whole
  // registration once there is one.
  if (player_) {
    player_->InventoryMgr().RegisterServerEvents();
    player_->equipmentSlots().RegisterServerEvents();
    player_->SkillMgr().RegisterServerEvents();
    player_->PetMgr().RegisterServerEvents();
    player_->StarFormationMgr().RegisterServerEvents();
    player_->EvolveMgr().BindCallbacks();
  }
  MailMgr().RegisterServerEvents();
  CurrencyMgr().RegisterServerEvents();
  ShopMgr().RegisterServerEvents();
  QuestMgr().RegisterServerEvents();
  ActivityManager::Instance().RegisterServerEvents();
  Hooks().onServerEvents.Raise(*this, true);
  ListenToStore(true);
}

// Has to undo each entry of RegisterServerEvents, because ServerUpdatePlayer takes everything off
// and puts it on again; one left out here would be registered a second time.
void PlayerManager::UnRegisterServerEvents() {
  if (player_) {
    player_->InventoryMgr().UnRegisterServerEvents();
    player_->SkillMgr().UnRegisterServerEvents();
    player_->equipmentSlots().UnRegisterServerEvents();
    player_->PetMgr().UnRegisterServerEvents();
    player_->StarFormationMgr().UnRegisterServerEvents();
    player_->EvolveMgr().UnBindCallbacks();
  }
  MailMgr().UnRegisterServerEvents();
  CurrencyMgr().UnRegisterServerEvents();
  ShopMgr().UnRegisterServerEvents();
  QuestMgr().UnRegisterServerEvents();
  ActivityManager::Instance().UnRegisterServerEvents();
  Hooks().onServerEvents.Raise(*this, false);
  ListenToStore(false);
}

// One list serves both directions, so an event added here is also removed when the manager stops
// being current.
void PlayerManager::ListenToStore(bool listening) {
  NotifyMgr::SetListening(listening, Events::StorageMyCharacterInfo, this, &PlayerManager::ServerUpdatePlayer);
  NotifyMgr::SetListening(listening, Events::StorageMyProfessionInfo, this,
                          &PlayerManager::ServerUpdatePlayerProfessionInfo);
  NotifyMgr::SetListening(listening, Events::StorageMyBuffInfoArr, this, &PlayerManager::ServerUpdateBuff);
  NotifyMgr::SetListening(listening, Events::StorageMyCharacterDailyInfo, this,
                          &PlayerManager::OnServerUpdateDailyInfo);
  NotifyMgr::SetListening(listening, Events::StorageMyCharacterStatisticInfo, this,
                          &PlayerManager::OnServerUpdateStatistic);
  NotifyMgr::SetListening(listening, Events::StorageMyStampInfoArr, this, &PlayerManager::OnServerUpdateMyStampInfo);
}

void PlayerManager::RegisterUIEvents() {
  Hooks().onUIEvents.Raise(*this, true);
  NotifyMgr::AddListener(Events::UISignOut, this, &PlayerManager::OnUISignOut);
}

void PlayerManager::UnRegisterUIEvents() {
  Hooks().onUIEvents.Raise(*this, false);
  NotifyMgr::RemoveListeners(Events::UISignOut, this);
}

void PlayerManager::Init() {
  // A manager installed without a player gets here again from ServerUpdatePlayer.
  if (!player_) return;
  QuestMgr().Init();
  Hooks().onInit.Raise(*this);
}

void PlayerManager::Release() {
  // SetInstance runs TearDown, which recycles the player too, so nothing is left to do here.
  if (instance_.Get() == this) return SetInstance(nullptr);
  ReleasePlayer();
}

// The order matters: jobs stop before the state they might use goes, the quests go while the
// player still exists, and the stored records are cleared only after the player's recycling, which
// may still read them. Account is kept, so a manager installed again has its account but no
// player, and the next character record builds a new one.
void PlayerManager::TearDown() {
  JobManager::Instance().StopAllJob();
  Hooks().beforeRelease.Raise(*this);
  QuestMgr().Release();
  Hooks().onRelease.Raise(*this);
  ReleasePlayer();
  DataManager::ClearMyStorageData();
  Hooks().afterRelease.Raise(*this);
  // Its slot may install it again.
  managers_ = {};
  singleplayStatus = {};
  InMaze = false;
}

void PlayerManager::ReleasePlayer() {
  // player_ is emptied last, so LocalPlayer() still answers while the current player recycles.
  if (player_) player_->Recycle();
  player_ = nullptr;
}

void PlayerManager::ServerUpdatePlayer() {
  const Ref<character_info> info = Store().my_character_info;
  if (!info) return;
  // With a player in place a record only refreshes it; the rebuild below is for a manager that has
  // none.
  if (player_) return UpdateStoragePlayerInfo(*info);

  // The new player's managers must come first among the listeners.
  UnRegisterServerEvents();
  // If the class has no template, player_ stays empty, the listeners go back as they were, and the
  // next record tries again.
  CreateByStorage(*info);
  RegisterServerEvents();
  Init();
}

void PlayerManager::ServerUpdatePlayerProfessionInfo() {
  if (player_ && Store().my_profession_info) player_->UpdateEmblemInfo(*Store().my_profession_info, true);
}

void PlayerManager::ServerUpdateBuff() {
  if (player_) UpdateBuffs(player_);
}

void PlayerManager::OnServerUpdateDailyInfo() {
  // The sign-in manager takes both records, and the statistic one is applied ahead of the daily
  // one.
  OnServerUpdateStatistic();
  if (const auto daily = Store().my_character_daily_info) SignInMgr().UpdateByStorage(*daily);
}

void PlayerManager::OnServerUpdateStatistic() {
  if (const auto statistics = Store().my_character_statistic_info) SignInMgr().UpdateByStorage(*statistics);
}

void PlayerManager::OnServerUpdateMyStampInfo() {
  if (player_) player_->UpdateStampInfo(Store().my_stamp_info_arr.ToVector(), true);
}

void PlayerSlot::SetPlayerInfo(Ref<PlayerManager> manager) {
  // Without this check a slot given its own manager would release it and then keep it without a
  // player.
  if (manager == playerInfo_) return;
  if (playerInfo_) playerInfo_->Release();
  playerInfo_ = std::move(manager);
}

Ref<PlayerManager> PlayerSlot::CreatePlayer(int classType, const PlayerAccount& account) {
  SetPlayerInfo(MakeRef<PlayerManager>());
  // For an unknown class the manager stays in the slot without a player. It isn't made current
  // here.
  playerInfo_->SetPlayer(playerInfo_->Create(classType, account));
  return playerInfo_;
}

}  // namespace tavu
