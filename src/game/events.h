/*
 * Declares the types that the game's events refer to without including their headers, then expands
 * the event table into ids and rows.
 */
#pragma once

#include <string>

#include "shell/bus_event.h"

namespace tavu {

template <class T>
class Ref;
template <class T>
class Handle;
class Actor;
class Buff;
class Character;
class CharacterState;
class EquipableSkillBag;
class GameModeBase;
class Inventory;
class Quest;
class Skill;
struct CharacterEventArgs;
struct chat_message_info;
struct CharacterStatsChangeArg;
struct ConversationEventArg;
struct GameBattleEventArgs;
struct LevelUpEventArgs;
struct SkillBehaviourArgs;
enum class BattleResultType;
enum class GameModeType;
enum class UIEventType;

}  // namespace tavu

// The game layer's bus events, as `Events::Id`, and `kGameEvents`.
#define TAVU_EVENT_TABLE "game/events.def"
// The include below is driven by both macros, so they have to be defined ahead of it.
#define TAVU_EVENT_ROWS kGameEvents
#include "shell/event_table.inc"
