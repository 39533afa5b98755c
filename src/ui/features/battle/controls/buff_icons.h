#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tavu {

class Buff;

namespace gui {
class Image;
class Text;
}  // namespace gui

/// One buff of the player: its icon, under a timer mask or a stack count. Pooled as "Buff".
class BuffIcon : public Component {
  TAVU_REFLECTED(BuffIcon);

  const Ref<Buff>& buff() const { return buff_; }
  /// Follows a buff, or none, as a stack of one.
  void SetupBuff(const Ref<Buff>& buf);
  virtual void UpdateBuff();
  float width() const;
  float height() const;

  int id = 0;
  int StackCount = 1;
  Handle<gui::Image> image;
  // These are optional.
  Handle<gui::Image> imageMask;
  Handle<gui::Text> stackText;
  /// Hosts the cell that reports presses.
  Handle<SceneObject> BuffDetail;

 private:
  void Update() override { UpdateBuff(); }

  Ref<Buff> buff_;
};

/// A wide entry with the buff's name and time left. Pooled as "SpecialBuff".
class SpecialBuffIcon final : public BuffIcon {
  TAVU_REFLECTED(SpecialBuffIcon);

  void UpdateBuff() override;

  Handle<gui::Text> buffDes, buffLeftTime;
};

/// Icons of one display type, one for each buff id. A row grows leftwards from the anchor, the special column
/// downwards.
class BuffIconRow : public Component {
  TAVU_REFLECTED(BuffIconRow);

  static constexpr int kSpecialDisplayType = 3;

  const std::vector<Handle<BuffIcon>>& Buffs() const { return icons_; }
  void AlignBuffs();
  void ClearAllBuff();

  int BuffDisplayType = 0;
  /// The gap between icons, and before the first.
  float verticalOffset = 0;
  float leftOffset = 0;

 protected:
  bool IsSpecial() const { return BuffDisplayType == kSpecialDisplayType; }
  Handle<BuffIcon> FindIcon(int buffId) const;
  /// Points the icon of the buff's id at it, adding one if need be. Empty for a buff of another display type.
  Handle<BuffIcon> Show(const Ref<Buff>& buff);
  void Drop(Handle<BuffIcon> icon);

 private:
  std::vector<Handle<BuffIcon>> icons_;
};

/// Follows the local player's buffs by itself.
class BuffPanel final : public BuffIconRow {
  TAVU_REFLECTED(BuffPanel);

  Handle<BuffIcon> AddBuffIcon(const Ref<Buff>& buff);
  void RemoveBuffIcon(const Ref<Buff>& buff);

 private:
  void OnStarted() override;
};

/// Filled by the battle panel in maze battles.
class MazeBuffPanel final : public BuffIconRow {
  TAVU_REFLECTED(MazeBuffPanel);

  Handle<BuffIcon> AddBuffIcon(const Ref<Buff>& buff);
  void RemoveBuffIcon(const Ref<Buff>& buff);
  /// Leaves a gap until the next alignment.
  void RemoveBuffById(int id) { Drop(FindIcon(id)); }
};

}  // namespace tavu
