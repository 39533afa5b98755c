#include "ui/features/guild/guild_panels.h"

#include <functional>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/wire/system_unlock.h"
#include "engine/core/text.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/features/common/helpers/jump_routes.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/guild/guild_battle_panels.h"
#include "ui/features/guild/guild_keys.h"
#include "ui/features/guild/guild_raid.h"
#include "ui/framework/panel.h"

namespace tavu {

void FollowRoomUnderRows(const UIUpdater& panel, int room, int note, bool& shown) {
  const Handle<gui::RectTransform> space = panel.GetRect(room), words = panel.GetRect(note);
  const bool fits = space && words && space->Height() >= words->Height();
  if (fits == shown) return;
  shown = fits;
  panel.onUpdateState_ShowOrHide(note, fits);
}

}  // namespace tavu

namespace tavu::UIFeatureCommon {
namespace {

using Panel = UIPanelType;

constexpr int kGuildTrainingLevel = 30;

/// A guild's rooms need its member list; a player without a guild is shown the guilds to join.
void JumpIntoGuild(std::function<void()> onMembers, bool closeFirst, bool closeWithoutGuild) {
  if (!Follow({.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD,
               .closesEquipment = closeFirst,
               .page = UIEnum_MainMenu::Major}))
    return;
  if (!InGuild()) {
    Follow({.closesEquipment = closeWithoutGuild, .panel = Panel::GuildNo_Main});
    return;
  }
  Protocol_guild::GuildMemberGetList();
  ProtocolManager::SetHttpCallback(std::move(onMembers));
}

void JumpToGuildRoom(const JumpRoute& room, bool closeFirst = false) {
  JumpIntoGuild([room] { Follow(room); }, closeFirst, room.closesEquipment);
}

void OpenGuildTraining() {
  if (!CheckUnlocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_TRAIN)) return;
  if (DataStorage::Instance().my_character_info->level < kGuildTrainingLevel) {
    return ShowTip(
        Replace(DataParserHelper::getMessage(Messages::kAvailableFromLevel), "%num%", ToText(kGuildTrainingLevel)));
  }
  Follow({.panel = Panel::GuildFn_TrainingMain});
}

void OpenGuildBattle(int temple) {
  if (!Follow({.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_BATTLE, .panel = Panel::GuildFn_GvgMain})) return;
  // Without a temple, as from the battle's tasks, the temples are the way in.
  if (temple > 0) Follow(Over(Panel::GvgBattleMain, {{"GvgBattleMain_shendianID", temple}}));
}

}  // namespace
}  // namespace tavu::UIFeatureCommon

namespace tavu {

void RegisterGuild(UIHandler& handlers) {
  RegisterItemGuildInfo(handlers);
  RegisterGuildNoMain(handlers);
  RegisterGuildNoCreate(handlers);
  RegisterGuildMain(handlers);
  RegisterGuildMemberMain(handlers);
  RegisterGuildApplyMember(handlers);
  RegisterGuildMemberDetail(handlers);
  RegisterGuildLeaderEdit(handlers);
  RegisterGuildRankMain(handlers);
  RegisterGuildPray(handlers);
  RegisterGuildPetDonation(handlers);
  RegisterGuildScience(handlers);
  RegisterGuildShop(handlers);
  RegisterGuildTrainingMain(handlers);
  RegisterGuildTrainingFriendSelect(handlers);
  RegisterGuildTraining(handlers);
  RegisterGuildTrainingAward(handlers);
  RegisterGuildRaid(handlers);
  RegisterGuildBattle(handlers);
  using namespace UIFeatureCommon;
  using Jump = UIEnum_JumpType;
  using Panel = UIPanelType;
  for (const Jump type : {Jump::Guild_List, Jump::Guild_Main}) {
    AddJumpRoute(type, [](int) {
      return InTown(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD, InGuild() ? Panel::GuildMain : Panel::GuildNo_Main);
    });
  }
  AddJump(Jump::Guild_Army, [](int, bool) { JumpIntoGuild(OpenGuildTraining, false, true); });
  AddJump(Jump::Guild_Battle, [](int id, bool) { JumpIntoGuild([id] { OpenGuildBattle(id); }, false, true); });
  AddJump(Jump::Guild_Copy, [](int, bool) {
    JumpToGuildRoom({.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_STAGE,
                     .closesEquipment = false,
                     .panel = Panel::GuildFn_CopyMain},
                    true);
  });
  AddJump(Jump::Guild_Blessing, [](int, bool) {
    JumpToGuildRoom({.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_PRAY,
                     .closesEquipment = false,
                     .panel = Panel::GuildFn_PrayMain});
  });
  AddJump(Jump::Guild_Donate, [](int, bool) {
    JumpToGuildRoom({.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_DONATE, .panel = Panel::GuildFn_PetMain});
  });
  AddJump(Jump::Guild_Tech, [](int, bool) {
    JumpToGuildRoom({.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_TECH, .panel = Panel::GuildFn_ScienceMain});
  });
  AddJump(Jump::GuildShop, [](int, bool) {
    if (CheckUnlocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD) && CheckInGuild()) OpenFeature(Panel::GuildFn_ShopMain);
  });
}

}  // namespace tavu
