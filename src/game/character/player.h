#pragma once

#include <string>
#include <vector>

#include "game/character/character.h"

namespace tavu {

class EffectInstance;
class InventoryManager;
class PetManager;
class PlayerManager;
class StarFormationManager;
struct profession_info;
struct stamp_info;

/// The local player's character, or another player's as the arena, the maze and the rankings show it.
class Player final : public Character {
 public:
  CharacterType CharaType() const override { return CharacterType::Player; }
  int PlayerUID() const { return UID; }

  PetManager& PetMgr();
  InventoryManager& InventoryMgr();
  StarFormationManager& StarFormationMgr();

  /// Also takes the bonuses of its profession, potions, emblem and stamps.
  void UpdateByStorageData(const character_info& info) override;
  /// False, keeping the old bonuses, if no emblem row matches.
  bool UpdateEmblemInfo(const profession_info& prof, bool updateModifier);
  void UpdateStampInfo(const std::vector<Ref<stamp_info>>& stampInfos, bool updateModifiers);

  /// Includes its pets.
  int GetPower() override;
  void TriggerPowerChangeEvent() override;
  /// Reports the local player's power if the server has another.
  void SyncPower();

  /// Rebuilds the body only if it is to be another model, and is empty otherwise; always refreshes what it wears.
  Handle<SceneObject> ChangeModel() override;
  /// Shows the aura of its suit level.
  void InitEquipmentSet();
  void InitConversation() override;
  void TeleportIn() override;
  void TeleportOut() override;

  void Active() override;
  void Deactive() override;
  void ApplyDamage(const Ref<Damage>& damage) override;
  bool Die(const Ref<Damage>& damage, bool instantRemove) override;
  void CopyFrom(Character& chara) override;
  void Recycle() override;

  Handle<PlayerManager> ParentManager;

 private:
  bool UpdateProfessionBonus(const character_info& info);
  bool UpdatePotionBonus(const std::string& potionEffect);
  Handle<SceneObject> RebuildModel(const std::string& modelName);
  int SuitLevel() const;
  void RemoveAura();
  void CastOnSelf(int skillId);
  Routine TeleportOutJob();

  Ref<PetManager> petMgr_;
  Ref<InventoryManager> inventoryMgr_;
  Ref<StarFormationManager> starFormationMgr_;
  Handle<EffectInstance> aura_;
  std::string lastPotionEffect_;
  Handle<Job> teleportJob_;
};

}  // namespace tavu
