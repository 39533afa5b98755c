#include <algorithm>
#include <limits>

#include "engine/core/reflect.h"
#include "server/features/common/guides.h"

namespace tavu::server {
namespace {

/// Stands for every step, and is recorded as a group.
constexpr int kSkipAll = -1;
constexpr char kSource[] = "guide_skip";
/// The steps that panels report on their own to mark a group done when the player does its action unguided (a maze
/// monster's reward, a fight pet's special and battle skill, a jewel combine, a pet put in a slot, a suit level-up).
/// Such a report ends the group for the client, which then never skips it.
constexpr int kPanelSteps[] = {1161, 1466, 1476, 1484, 1493, 1568};

/// A guide group recorded while its award was still to come. A group is recorded at its first reported step, and a
/// skip later in the group reports the award's step, which then pays.
struct guide_award_due : Record {
  TAVU_REFLECTED(guide_award_due);
  int group = 0;
};
TAVU_REFLECT(guide_award_due, Record, group);

/// The furthest step of a group that the player's client has reported, by its order in the group.
struct guide_step_told : Record {
  TAVU_REFLECTED(guide_step_told);
  int group = 0;
  int index = 0;
};
TAVU_REFLECT(guide_step_told, Record, group, index);

/// A guide's free action that this character has had. The guide's progress is the client's word, so the server keeps
/// its own count: a piece forged free and then melted is not forged free again.
struct guided_grant : Record {
  TAVU_REFLECTED(guided_grant);
  int group = 0;
};
TAVU_REFLECT(guided_grant, Record, group);

/// The step of a group that its report has just reached, whose action the client may now send as the guide's, and
/// whether that report recorded the group. A guide moves on before its panel sends the action, so the action follows
/// the report. The first of the group's actions takes it, guided or not, so a step reported again, or an action done
/// unguided after its panel reported the step, earns no free one later.
struct guide_step_offered : Record {
  TAVU_REFLECTED(guide_step_offered);
  int group = 0;
  int step = 0;
  int recorded = 0;
};
TAVU_REFLECT(guide_step_offered, Record, group, step, recorded);

bool FirstGrant(Request& request, Player me, int group) {
  RecordList<guided_grant> granted = request.store.Shared<guided_grant>(me.Id());
  if (granted.Find(&guided_grant::group, group)) return false;
  granted.Add(MakeRef<guided_grant>());
  granted.Last()->group = group;
  return true;
}

void Tell(Request& request, Player me, const guide_config& step) {
  RecordList<guide_step_told> told = request.store.Shared<guide_step_told>(me.Id());
  const Ref<guide_step_told> row = told.Find(&guide_step_told::group, step.group);
  const int before = row ? row->index : GuideDone(me, step.group) ? std::numeric_limits<int>::max() : 0;
  if (!row) {
    told.Add(MakeRef<guide_step_told>());
    told.Last()->group = step.group;
    // A group recorded before its steps were kept may have gone past any of them, whichever is reported now.
    told.Last()->index = std::max(before, step.index);
  } else {
    row->index = std::max(row->index, step.index);
  }
  if (before >= step.index) return;
  RecordList<guide_step_offered> offered = request.store.Shared<guide_step_offered>(me.Id());
  offered.RemoveIf([&](const guide_step_offered& other) { return other.group == step.group; });
  offered.Add(MakeRef<guide_step_offered>());
  offered.Last()->group = step.group;
  offered.Last()->step = step.id;
  offered.Last()->recorded = GuideDone(me, step.group) ? 0 : 1;
}

/// The offer that the group's latest report made, taken away; empty when none stands.
Ref<guide_step_offered> TakeOffer(Request& request, Player me, int group) {
  RecordList<guide_step_offered> offered = request.store.Shared<guide_step_offered>(me.Id());
  const Ref<guide_step_offered> offer = offered.Find(&guide_step_offered::group, group);
  if (offer) offered.RemoveIf([group](const guide_step_offered& row) { return row.group == group; });
  return offer;
}

bool HasAward(const guide_config& step) { return !step.skip_award.empty() && step.skip_award != "0"; }

/// The step that a skip of the group reports for its award: the first in the group's order that carries one.
Ref<guide_config> AwardStep(const Request& request, int group) {
  Ref<guide_config> first;
  for (const Ref<guide_config>& step : request.tables.dict_guide_config) {
    if (step->group == group && HasAward(*step) && (!first || step->index < first->index)) first = step;
  }
  return first;
}

/// The step at which a running guide first reports its group, unless it is skipped first: the first in order that
/// reports. A group first recorded at any other step was not recorded by its guide.
Ref<guide_config> FirstReport(const Request& request, int group) {
  Ref<guide_config> first;
  for (const Ref<guide_config>& step : request.tables.dict_guide_config) {
    if (step->group == group && step->complete == 1 && (!first || step->index < first->index)) first = step;
  }
  return first;
}

/// The step that ends the group: the guide reports it only as the group ends, and no skip can follow it.
bool IsLastStep(const Request& request, const guide_config& step) {
  return std::ranges::none_of(request.tables.dict_guide_config, [&](const Ref<guide_config>& other) {
    return other->group == step.group && other->id != step.id && other->index >= step.index;
  });
}

/// Completes the step's group. Its award goes once, when its step is reported, and only to a player whose guide may
/// have been at the group when it was first recorded: panels report steps of their own outside a running guide, so the
/// step itself is recorded either way. Nothing is kept owed for a group that a panel recorded, since no skip of it
/// can follow.
void GuideComplete(Request& request, int id) {
  const Player me = request.Me();
  const Ref<guide_config> step = request.tables.dict_guide_config.Get(id);
  Require(step || id == kSkipAll, "There is no such guide.");
  if (step) Tell(request, me, *step);
  const int group = step ? step->group : kSkipAll;
  const Ref<guide_config> award = step ? AwardStep(request, group) : nullptr;
  const bool is_award_step = award && award->id == id;
  // A group that has ended unskipped owes nothing: its award was the skip's.
  const bool ended = award && !is_award_step && IsLastStep(request, *step);
  RecordList<guide_award_due> due = request.store.Shared<guide_award_due>(me.Id());
  if (!GuideDone(me, group)) {
    const bool reached = award && !ended && GuideReached(request, me, group);
    const Ref<guide_config> first_report = FirstReport(request, group);
    const bool by_guide =
        first_report && first_report->id == id && std::ranges::find(kPanelSteps, id) == std::end(kPanelSteps);
    guide_info& done = me.Add<guide_info>();
    done.group = group;
    done.finish_time = request.now.ToString();
    if (reached && is_award_step) {
      me.Give(award->skip_award, kSource);
    } else if (reached && by_guide) {
      due.Add(MakeRef<guide_award_due>());
      due.Last()->group = group;
    }
    return;
  }
  if (!(is_award_step || ended) || !due.Find(&guide_award_due::group, group)) return;
  due.RemoveIf([group](const guide_award_due& row) { return row.group == group; });
  if (is_award_step && !GuideDone(me, kSkipAll)) me.Give(award->skip_award, kSource);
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

bool TakeGuidedGrant(Request& request, Player player, int group, bool asked) {
  const Ref<guide_step_offered> offer = TakeOffer(request, player, group);
  const bool first_run = !GuideDone(player, group) || (offer && offer->recorded == 1);
  return asked && first_run && GuideReached(request, player, group) && FirstGrant(request, player, group);
}

bool TakeGuidedStep(Request& request, Player player, int step, bool asked) {
  const Ref<guide_config> row = request.tables.dict_guide_config.Get(step);
  if (!asked || !row || !GuideReached(request, player, row->group)) return false;
  // A group recorded before the server kept its steps may be past this one.
  const Ref<guide_step_told> told =
      request.store.Shared<guide_step_told>(player.Id()).Find(&guide_step_told::group, row->group);
  const bool ahead = told ? told->index < row->index : !GuideDone(player, row->group);
  return ahead && FirstGrant(request, player, row->group);
}

bool TakeReportedStep(Request& request, Player player, int step, bool asked) {
  const Ref<guide_config> row = request.tables.dict_guide_config.Get(step);
  if (!row) return false;
  const Ref<guide_step_offered> offer = TakeOffer(request, player, row->group);
  return asked && offer && offer->step == step && GuideReached(request, player, row->group) &&
         FirstGrant(request, player, row->group);
}

void RegisterGuide(Features& features) {
  features.On("GuideComplete", GuideComplete);
  features.on_delete_character.push_back([](Request& request, Player gone) {
    request.store.DropShared<guide_award_due>(gone.Id());
    request.store.DropShared<guide_step_told>(gone.Id());
    request.store.DropShared<guided_grant>(gone.Id());
    request.store.DropShared<guide_step_offered>(gone.Id());
  });
}

}  // namespace tavu::server
