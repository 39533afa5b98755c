/*
 * Shows buffs as rows of pooled icons, one icon for each buff id, with a number for the stack.
 * BuffIconRow finds, takes, places and returns the icons, and the two panels differ in where the
 * count comes from. BuffPanel follows the player's buff events and reads the stack from the
 * owner's container, while MazeBuffPanel counts its own additions and removals. SetupBuff resets
 * the count to 1, so a panel writes the real one after calling Show.
 */
#include "ui/features/battle/controls/buff_icons.h"

#include "data/conditions/message_ids.h"
#include "engine/core/reflect.h"
#include "engine/gui/image.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "game/buffs/buff.h"
#include "game/buffs/buff_container.h"
#include "game/character/character.h"
#include "game/events.h"
#include "game/rules/battle/battle_rules.h"
#include "game/rules/common/lookups.h"
#include "game/rules/common/time_text.h"
#include "shell/notify_mgr.h"
#include "shell/scene_pool.h"
#include "ui/features/battle/battle_support.h"
#include "ui/framework/ui_son_item.h"

namespace tavu {
namespace {

// The owner is tested first because, with no player in battle, a buff without an owner would
// otherwise match: both sides would be empty.
bool IsPlayers(const Buff& buff) { return buff.Owner() && buff.Owner() == PlayerInBattle(); }

}  // namespace

TAVU_REFLECT(BuffIcon, Component, image, imageMask, stackText, BuffDetail);
TAVU_REFLECT(SpecialBuffIcon, BuffIcon, buffDes, buffLeftTime);
TAVU_REFLECT(BuffIconRow, Component, BuffDisplayType, verticalOffset, leftOffset);
TAVU_REFLECT(BuffPanel, BuffIconRow);
TAVU_REFLECT(MazeBuffPanel, BuffIconRow);

void BuffIcon::SetupBuff(const Ref<Buff>& buf) {
  buff_ = buf;
  // An empty buff only lets go of the reference; the id and pictures stay until the icon is set up
  // again.
  if (!buf) return;
  id = buf->Id();
  StackCount = 1;
  image->SetSprite(UIHub::LoadSprite(buf->IconName));
  if (imageMask) imageMask->SetSprite(buf->Icon());
  if (const auto host = BuffDetail ? BuffDetail->GetComponent<UISonItem>() : nullptr) host->SetItem(buf);
  UpdateBuff();
}

void BuffIcon::UpdateBuff() {
  const bool stacked = StackCount >= 2;
  SetShown(stackText, stacked);
  if (stacked && stackText) stackText->SetText(DataParserHelper::getMessage(Messages::kTimes) + ToText(StackCount));
  if (!imageMask || !buff_) return;
  const bool timed = !stacked && buff_->Duration > 0;
  // The mask fills as time runs out: with a duration of 10 and 4 left it stands at 0.6. Stacked
  // and untimed buffs keep it at 0.
  imageMask->SetFillAmount(timed ? (buff_->Duration - buff_->TimeLeft()) / buff_->Duration : 0);
}

float BuffIcon::width() const { return image->GetRect().Width(); }
float BuffIcon::height() const { return image->GetRect().Height(); }

void SpecialBuffIcon::UpdateBuff() {
  if (!buff()) return;
  buffDes->SetText(buff()->Name);
  // A buff without a duration lasts until it is taken away: it has no time to count down.
  buffLeftTime->SetText(buff()->Duration > 0 ? UIFeatureCommon::BuffLeftTime(buff()->TimeLeft()) : "");
}

Handle<BuffIcon> BuffIconRow::FindIcon(int buffId) const {
  const auto found =
      std::ranges::find_if(icons_, [&](const Handle<BuffIcon>& icon) { return icon && icon->id == buffId; });
  return found == icons_.end() ? nullptr : *found;
}

Handle<BuffIcon> BuffIconRow::Show(const Ref<Buff>& buff) {
  // A row takes one display type, so callers must expect an empty handle for the others, as well
  // as when the pool gives nothing.
  if (buff->DisplayType != BuffDisplayType) return nullptr;
  Handle<BuffIcon> icon = FindIcon(buff->Id());
  if (!icon) {
    const Handle<SceneObject> object = ScenePool::GetPooledObject(IsSpecial() ? "SpecialBuff" : "Buff");
    if (!object) return nullptr;
    object->SetParent(&Object(), Keep::Local);
    object->GetTransform().SetLocalScale(Vec3(1));
    icon = icons_.emplace_back(object->GetComponent<BuffIcon>());
  }
  icon->SetupBuff(buff);
  AlignBuffs();
  return icon;
}

// The handle is taken by value because ClearAllBuff passes the list's own front element, which the
// erase overwrites. Erasing comes before the empty check, so dead handles leave the list too and
// that loop ends.
void BuffIconRow::Drop(Handle<BuffIcon> icon) {
  std::erase(icons_, icon);
  if (!icon) return;
  icon->SetupBuff(nullptr);
  ScenePool::ReturnObjectToPool(&icon->Object());
}

void BuffIconRow::ClearAllBuff() {
  while (!icons_.empty()) Drop(icons_.front());
}

void BuffIconRow::AlignBuffs() {
  // Icons destroyed elsewhere are dropped first, so they leave no gap and aren't dereferenced
  // below.
  std::erase_if(icons_, [](const Handle<BuffIcon>& icon) { return !icon; });
  for (float index = 0; const Handle<BuffIcon>& icon : icons_) {
    gui::RectTransform& box = *icon->GetComponent<gui::RectTransform>();
    const Vec2 step = IsSpecial() ? Vec2{0, icon->height() + verticalOffset} : Vec2{icon->width() + verticalOffset, 0};
    // The row grows towards negative x, a special one towards negative y, and half the size is
    // taken off to place the icon's centre. With width 40, gap 5 and leftOffset 10, the third
    // icon's x is -10 - 2 * 45 - 20 = -120.
    box.SetAnchoredPosition(-Vec2{leftOffset, 0} - step * index++ - box.Size() / 2.0f);
  }
}

void BuffPanel::OnStarted() {
  NotifyMgr::AddListener(Events::GameCharacterAddBuff, this, [this](const Ref<Buff>& buff) {
    if (IsPlayers(*buff)) AddBuffIcon(buff);
  });
  NotifyMgr::AddListener(Events::GameCharacterRemoveBuff, this, [this](const Ref<Buff>& buff) {
    if (IsPlayers(*buff)) RemoveBuffIcon(buff);
  });
  // Buffs that the player already had raised their events before this panel listened, so they are
  // added by hand.
  if (const Ref<Character> player = PlayerInBattle()) {
    for (const Ref<Buff>& buff : player->Buffs().Buffs()) AddBuffIcon(buff);
  }
}

Handle<BuffIcon> BuffPanel::AddBuffIcon(const Ref<Buff>& buff) {
  const Handle<BuffIcon> icon = Show(buff);
  if (icon && buff->Owner()) icon->StackCount = buff->Owner()->Buffs().GetBuffStack(buff->Id());
  return icon;
}

void BuffPanel::RemoveBuffIcon(const Ref<Buff>& buff) {
  const Handle<BuffIcon> icon = FindIcon(buff->Id());
  if (!icon) return;
  // The owner is used untested: the listener lets through only buffs that belong to the player,
  // and any other caller must ensure the same.
  const BuffContainer& container = buff->Owner()->Buffs();
  const int stack = container.GetBuffStack(buff->Id());
  if (icon->buff() == buff) {
    // The removed buff goes back to its pool, so an icon that stays follows another of the stack.
    if (stack == 0 || IsSpecial()) {
      Drop(icon);
    } else {
      icon->SetupBuff(container.GetBuff(buff->Id()));
    }
  }
  // Written last because SetupBuff above has put the count back to 1. When the icon follows a
  // different buff of the stack, this number is all that changes.
  icon->StackCount = stack;
  AlignBuffs();
}

Handle<BuffIcon> MazeBuffPanel::AddBuffIcon(const Ref<Buff>& buff) {
  if (IsSpecial()) return nullptr;
  const Handle<BuffIcon> existing = FindIcon(buff->Id());
  // Read before Show, which resets the count of an existing icon: a third buff of the same id
  // finds 2 and stores 3.
  const int stack = existing ? existing->StackCount + 1 : 1;
  const Handle<BuffIcon> icon = Show(buff);
  if (icon) icon->StackCount = stack;
  return icon;
}

void MazeBuffPanel::RemoveBuffIcon(const Ref<Buff>& buff) {
  // Each removal takes one off the count, and the icon goes back to the pool when it reaches 0. An
  // id without an icon is ignored.
  if (const Handle<BuffIcon> icon = FindIcon(buff->Id()); icon && --icon->StackCount < 1) Drop(icon);
  AlignBuffs();
}

}  // namespace tavu
