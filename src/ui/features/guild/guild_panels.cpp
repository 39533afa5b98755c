/*
 * Fits the note under a room's rows to the space left, and ties the guild's panels and jumps into
 * the UI. Registration runs the panel registrars and then adds a jump for each guild destination.
 * Most room jumps go through `JumpIntoGuild`, which checks the unlock, sends a player without a
 * guild to the guilds to join, and otherwise asks for the member list and opens the room from that
 * request's callback. The guild's main page and the shop take shorter ways that do not ask for the
 * list.
 */
#include "ui/features/guild/guild_panels.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/wire/system_unlock.h"
#include "engine/core/text.h"
#include "engine/gui/layout.h"
#include "engine/gui/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/features/common/helpers/jump_routes.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/guild/guild_battle_panels.h"
#include "ui/features/guild/guild_keys.h"
#include "ui/features/guild/guild_raid.h"
#include "ui/framework/panel.h"

namespace tavu {

void FollowRoomUnderRows(const UIUpdater& panel, int note, RoomNoteShown& shown) {
  // The picture's own height, and the least that reads as the window's emblem rather than a speck beside the words.
  constexpr float kPicture = 150, kLeastPicture = 48;
  // Kept above and below the note, off the rows and the buttons.
  constexpr float kMargin = 6;
  const Handle<SceneObject> column = panel.GetObj(note);
  const Handle<SceneObject> picture = column ? column->FindChild("NotePicture") : nullptr;
  const Handle<SceneObject> room = column ? column->Parent() : nullptr;
  const Handle<gui::RectTransform> space = room ? room->GetComponent<gui::RectTransform>() : nullptr;
  const Handle<gui::RectTransform> rect = column ? column->GetComponent<gui::RectTransform>() : nullptr;
  const Handle<gui::RectTransform> frame = picture ? picture->GetComponent<gui::RectTransform>() : nullptr;
  // These three being present implies that the column, picture and room are too, so the code below
  // uses them unchecked. If one is missing, `shown` keeps its value and the next call tries again.
  if (!space || !rect || !frame) return;
  const auto spacing = gui::TemplateLayout::Spacing(*rect);
  const float gap = spacing ? spacing->second.y : 0;
  // What the room leaves once the lines shown and the gaps between them are in: the picture's, with its own gap.
  float left = space->Height() - 2 * kMargin;
  int lines = 0;
  for (const Handle<SceneObject>& child : column->Children()) {
    const Handle<gui::RectTransform> line = child ? child->GetComponent<gui::RectTransform>() : nullptr;
    // The picture's height is what is being worked out, so counting it would feed the last result
    // into this one. The test is on a child's own active flag, so the lines are still measured
    // while the whole note is hidden, and it can come back when room returns.
    if (!line || child == picture || !child->ActiveSelf()) continue;
    // The gap goes between lines, so the first one takes none.
    left -= line->Height() + (lines++ > 0 ? gap : 0);
  }
  const float height = std::min(left - gap, kPicture);
  // Two lines of 40 with a gap of 10 take 90. A room of 160 leaves 148 - 90 = 58, and 48 for the
  // picture after its gap: just enough for `Whole`. A room of 150 leaves 38 for it, so `Words`;
  // one of 100 leaves -2, so `None`.
  const RoomNoteShown fits = lines == 0 || left < 0    ? RoomNoteShown::None
                             : height >= kLeastPicture ? RoomNoteShown::Whole
                                                       : RoomNoteShown::Words;
  // Done before the early return below, because the height can change from frame to frame while
  // the state stays `Whole`.
  if (fits == RoomNoteShown::Whole) gui::TemplateLayout::SetContentLength(*frame, 1, std::round(height));
  if (fits == shown) return;
  shown = fits;
  panel.onUpdateState_ShowOrHide(note, fits != RoomNoteShown::None);
  picture->SetActive(fits == RoomNoteShown::Whole);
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
  // The room waits for the member list, so `onMembers` may run after this function has returned
  // and must own whatever it uses.
  Protocol_guild::GuildMemberGetList();
  ProtocolManager::SetHttpCallback(std::move(onMembers));
}

// `room` is captured by value because callers pass temporaries. `closeFirst` acts on the first
// step, before membership is known; the room's own `closesEquipment` also decides for the window
// shown to a player without a guild.
void JumpToGuildRoom(const JumpRoute& room, bool closeFirst = false) {
  JumpIntoGuild([room] { Follow(room); }, closeFirst, room.closesEquipment);
}

void OpenGuildTraining() {
  if (!CheckUnlocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_TRAIN)) return;
  // Level 29 gets the tip with 30 put in for `%num%`; level 30 goes in.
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
  // Membership is asked inside the route, when the jump is made, so founding or leaving a guild
  // changes the target without registering again.
  for (const Jump type : {Jump::Guild_List, Jump::Guild_Main}) {
    AddJumpRoute(type, [](int) {
      return InTown(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD, InGuild() ? Panel::GuildMain : Panel::GuildNo_Main);
    });
  }
  AddJump(Jump::Guild_Army, [](int, bool) { JumpIntoGuild(OpenGuildTraining, false, true); });
  AddJump(Jump::Guild_Battle, [](int id, bool) { JumpIntoGuild([id] { OpenGuildBattle(id); }, false, true); });
  // The first step closes the equipment here, so the route itself need not do it again.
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
  // The membership check is reached only once the guild is unlocked, and no member list is asked
  // for.
  AddJump(Jump::GuildShop, [](int, bool) {
    if (CheckUnlocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD) && CheckInGuild()) OpenFeature(Panel::GuildFn_ShopMain);
  });
}

}  // namespace tavu
