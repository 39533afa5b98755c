/*
 * Shows one help text, chosen by a key on the blackboard. OpenRule sets the key and loads the
 * panel; OnStart looks the key up in kTopics, removes it and fills one of two layouts. The table
 * row decides the layout: a heading sprite means the maze's, and its absence means the plain one.
 */
#include <algorithm>

#include "ui/features/common/dialogs/dialogs.h"
#include "ui/features/common/dialogs/scrolled_text.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum Slot {
  Con_Plain = 1,
  Txt_Plain = 2,
  Con_Maze = 3,
  Img_MazeHeading = 4,
  Txt_Maze = 5,
  Txt_Title = 6,
  Txt_Close = 7
};
// Each layout has its own close button, and both events close the same dialog.
enum Event { Close_Rule = 1, MazeClose_Rule = 2 };
constexpr MessageId kTitle{13035};
constexpr MessageId kClose{13036};

struct Topic {
  std::string_view key;
  int message;
  /// Only the maze's topics have one.
  std::string_view headingSprite = {};
};

// Searched from the top, so if several keys are set the earlier row wins and the others stay on
// the blackboard.
constexpr Topic kTopics[] = {
    {"FriendShipStrengthDes_FriendMain", 4138},
    {"StarArrayRule_StarArray", 8010},
    {"ConstellationRule_InConstellation", 10358},
    {"PersonalScienceRule", 10361},
    {"ArenaRule_ArenaMain", 9005},
    {"PetRebornRule_PetReborn", 9271},
    {"RankArenaMainRule_RankArenaMain", 10526},
    {"WishRule_InWishFluore", 10303},
    {"MazeRule_InMaze", 10194, "Font_title_bar_MGGZ"},
    {"MazeStory_InMaze", 10243, "Font_TitleBar_DXMGtale"},
    {"MazeNormalQuestion_InMaze", 10244, "Font_TitleBar_DXMGissue"},
    {"RuleInfo_PetTreasureHuntingMain", 10279},
    {"MelthRule_MelthingShop", 10384},
    {"Guild_Wish_Rule", 3062},
    {"TrainingAwardTicketRule", 3077},
    {"SuitLevelUpRule_MelthingShopSuit", 10470},
    {"RuleInfo_WorldBoss", 10473},
    {"CharaProfUpRule_CharaProfUp", 10606},
    {"AdventureQuestRule", 10729},
    {"RuleInfo_StampTemple", 10733},
    {"RuleInfo_Stamp", 10750},
    {"EmbleRule", 10813},
    {"GuildBattleRule", 9337},
};

/// The help text of the first topic whose key is on the blackboard.
class UIBinderRule : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_Close, kClose);
    // Both layouts start hidden, and a missing or unknown key leaves them so.
    for (const Slot layout : {Con_Plain, Con_Maze}) onUpdateState_ShowOrHide(layout, false);

    const Topic* const topic = std::ranges::find_if(kTopics, [](const Topic& t) { return TD::val.Contains(t.key); });
    if (topic == std::end(kTopics)) return;
    // Removed so that the next opening doesn't find this topic again.
    TD::val.Remove(topic->key);
    const bool isMaze = !topic->headingSprite.empty();
    if (isMaze) onUpdateImg(Img_MazeHeading, std::string(topic->headingSprite));
    // The layout is still hidden here. SetScrolledText finds its scroll view all the same, because
    // it searches inactive objects too.
    SetScrolledText(*this, isMaze ? Txt_Maze : Txt_Plain, DataParserHelper::getMessage(topic->message));
    onUpdateState_ShowOrHide(isMaze ? Con_Maze : Con_Plain, true);
    // The maze's parchment covers the help camp's window whole: the room round both is dimmed once.
    if (isMaze) UIHub::DimOnceOverWindowUnder(insID);
  }
};

}  // namespace

// The topic must be a key in kTopics, or the dialog opens without a text and the key stays set.
// Only the key's presence is checked, so the value 1 has no meaning of its own.
void UIFeatureCommon::OpenRule(std::string_view topic) {
  TD::val.Set(topic, 1);
  UIHub::LoadUI(UIPanelType::Rule);
}

void RegisterRule(UIHandler& handlers) {
  handlers.Panel<UIBinderRule>(UIPanelType::Rule).OnClose(Close_Rule).OnClose(MazeClose_Rule);
}

}  // namespace tavu
