#include "server/core/features.h"

namespace tavu::server {
namespace {

/// Stands for every step, and is recorded as a group.
constexpr int kSkipAll = -1;

/// Completes the step's group; only the first time gives its award.
void GuideComplete(Request& request, int id) {
  const Player me = request.Me();
  const Ref<guide_config> step = request.tables.dict_guide_config.Get(id);
  Require(step || id == kSkipAll, "There is no such guide.");
  const int group = step ? step->group : kSkipAll;
  if (me.Rows<guide_info>().Find(&guide_info::group, group)) return;
  guide_info& done = me.Add<guide_info>();
  done.group = group;
  done.finish_time = request.now.ToString();
  if (step && step->skip_award != "0") me.Give(step->skip_award, "guide_skip");
}

}  // namespace

void RegisterGuide(Features& features) { features.On("GuideComplete", GuideComplete); }

}  // namespace tavu::server
