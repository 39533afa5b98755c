#include "server/features/common/guides.h"

namespace tavu::server {
namespace {

/// Stands for every step, and is recorded as a group.
constexpr int kSkipAll = -1;

/// Completes the step's group. Only the first time gives its award, and only to a player whose guide may have reached
/// it: panels report steps of their own outside a running guide, so the step itself is recorded either way.
void GuideComplete(Request& request, int id) {
  const Player me = request.Me();
  const Ref<guide_config> step = request.tables.dict_guide_config.Get(id);
  Require(step || id == kSkipAll, "There is no such guide.");
  const int group = step ? step->group : kSkipAll;
  if (GuideDone(me, group)) return;
  const bool earned = step && step->skip_award != "0" && !step->skip_award.empty() && GuideReached(request, me, group);
  guide_info& done = me.Add<guide_info>();
  done.group = group;
  done.finish_time = request.now.ToString();
  if (earned) me.Give(step->skip_award, "guide_skip");
}

}  // namespace

bool GuideDone(Player player, int group) {
  return static_cast<bool>(player.Rows<guide_info>().Find(&guide_info::group, group));
}

bool GuideReached(const Request& request, Player player, int group) {
  const Ref<guide_config> entry = request.tables.dict_guide_config.Find(
      [group](const guide_config& step) { return step.group == group && step.index == 1; });
  return entry && !GuideDone(player, kSkipAll) && (entry->pre_guide <= 0 || GuideDone(player, entry->pre_guide)) &&
         (entry->condition.empty() || player.Meets(entry->condition));
}

void RegisterGuide(Features& features) { features.On("GuideComplete", GuideComplete); }

}  // namespace tavu::server
