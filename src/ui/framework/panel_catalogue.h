#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"

namespace tavu {

/// Names every panel, dialog, list item and son item; see panels.def.
enum class UIPanelType {
  None = 0,
#define PANEL(name, id, ...) name = id,
#include "ui/framework/panels.def"
#undef PANEL
};
/// Gives `UIPanelType` its names at run time, for `EnumName` and `ParseEnum`.
const char* EnumDeclaration(UIPanelType);

/// The open panels of one class form one page of the browse history.
TAVU_ENUM(UIPanelClass, None = 0, Test = 1, Module = 21, Basic = 51, Dlg = 71, Notify = 81, Award = 91, Comn = 101,
          Intro = 199, Splash = 200, Major = 201, MajorMain = 202, Bag = 301, BagMain = 302, MeltShop = 311,
          Battle = 401, Chara = 501, CharaMain = 502, CharaProf = 531, CharaReborn = 541, CharaEquip = 561,
          CharaSkill = 581, StarArray = 591, Pet = 601, PetMain = 602, Sign = 801, Rank = 901, Activity = 1001,
          Settings = 1101, Map_Plunder = 1201, Map_Evil = 1301, Map_Tower = 1401, Map_Arena = 1501, Mission = 1601,
          Macket = 1701, Guild = 1801, GuildPray = 1841, GuildTraining = 1851, GuildScience = 1861, GuildCopy = 1871,
          GuildShop = 1881, GuildPet = 1891, Friend = 1901, RMBShop = 2001, Mail = 2101, Login = 2201, Map_PVE = 2401,
          Story = 2501, Chat = 2601, WishFluore = 2701, Constellation = 2801, UpPower = 2901, PersonalScience = 3001,
          ExChangeShop = 3101, GuildBattle = 3201, Comn_Map = 4001, Wings = 5001, Elite = 7001, WorldBoss = 8001,
          RankingArena = 8101, FightPowerRank = 9001, MelthingCopy = 9101, JuNeng = 9201, Emblem = 9301,
          CharaAdventureQuest = 9401, Stamp = 9501, StampTemple = 9601);

/// What dims the screen under a dialog.
TAVU_ENUM(UIEnum_DlgBG, None = -1, A_100 = 0, Normal = 1, A_50 = 2, A_25 = 3, A_0 = 4);

/// The layers that panels are placed in.
TAVU_ENUM(Enum_UIAsset, None, UI_Son, UI_General, UI_General2, UI_GeneralTop, UI_CheckDlg, UI_Reward, UI_Test, UI_Hud,
          UI_Notify);

/// One entry of the catalogue.
struct UIPrefabDesc {
  UIPanelType type = UIPanelType::None;
  UIPanelClass prefabClass = UIPanelClass::None;
  UIEnum_DlgBG dlgBgTyp = UIEnum_DlgBG::None;
  /// How many instances of the first template are pooled.
  int PoolSize = 0;
  std::vector<std::string> prefabNames;
};

namespace UICatalogue {

/// In declaration order.
const std::vector<UIPrefabDesc>& PrefabDescLst();

/// One empty name, with a warning, for a type that isn't in the catalogue.
const std::vector<std::string>& GetPrefabNames(UIPanelType type);
const std::string& GetPrefabName(UIPanelType type);
UIPanelClass GetPrefabClass(UIPanelType type);
UIEnum_DlgBG GetPaneDialogBgTyp(UIPanelType type);
bool CheckPanelIsDialog(UIPanelType type);
/// The background of the first entry that shares a template with the type.
UIEnum_DlgBG GetPrefabBg(UIPanelType type);
bool IsPanelUsePool(std::string_view templateName);
/// By the type's name, else the lowest type with a template of that name, else `None`.
UIPanelType GetPanelTypeByName(std::string_view name);

}  // namespace UICatalogue
}  // namespace tavu
