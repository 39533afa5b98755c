/*
 * Compares what the client's tables say a player has reached with what the server has recorded,
 * chapter by chapter. Reached stories come from testing the table conditions at the moment of the
 * call, recorded ones from counting rows in DataStorage, and the redirect and completion answers
 * are built on such counts. Nothing is cached, so a result is only as fresh as those two stores.
 * Two plain lookups of stage names follow.
 */
#include "game/rules/campaign/story_rules.h"

#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"

namespace tavu {
namespace UIFeatureMap_Story {

std::string GetChapterImgName(int idx) {
  if (idx == 0) return "UI_Notes_TitleBar_SGXS";
  if (idx == 1) return "UI_Notes_TitleBar_CSZDSQ";
  return {};
}

int RedirectOrignalIdx() {
  int position = 0;
  // The position advances past locked chapters too, so it indexes the whole table and not just the
  // unlocked part. With three stories reached and two recorded, 3 > 2 ends the search at that
  // chapter.
  for (const Ref<story_chapter_config>& chapter : PrototypeStorage::Instance().dict_story_chapter_config) {
    if (DataGetHelper::CheckConditionString(chapter->condition) &&
        std::ssize(CheckClientCompleteStory(chapter->id)) > CountChapterStoryComplete_Server(chapter->id)) {
      return position;
    }
    ++position;
  }
  return 0;
}

std::vector<int> CheckClientCompleteStory(int cid) {
  std::vector<int> reached;
  for (const Ref<story_config>& story : PrototypeStorage::Instance().dict_story_config) {
    if (story->chapter == cid && DataGetHelper::CheckConditionString(story->condition)) reached.push_back(story->id);
  }
  return reached;
}

int CountChapterStoryComplete_Server(int cid) {
  const auto& records = DataStorage::Instance().my_story_info_arr;
  return static_cast<int>(
      std::ranges::count_if(records, [=](const Ref<story_info>& record) { return record->chapter_id == cid; }));
}

int MaxChapterStorys(int cid) {
  const auto& stories = PrototypeStorage::Instance().dict_story_config;
  return static_cast<int>(
      std::ranges::count_if(stories, [=](const Ref<story_config>& story) { return story->chapter == cid; }));
}

bool HasChapterComplete(int cid) {
  const int stories = MaxChapterStorys(cid);
  // Without the lower bound a chapter with no stories would pass as 0 == 0.
  return stories >= 1 && stories == CountChapterStoryComplete_Server(cid);
}

// The presence of a row for the chapter is the whole test; nothing else in the row is read.
bool HasChapterAward(int cid) {
  return DataStorage::Instance().my_story_chapter_info_arr.Find(&story_chapter_info::chapter_id, cid) != nullptr;
}

}  // namespace UIFeatureMap_Story

namespace UIFeatureMap_Comn {

std::string GetStageNameByProgress(int progress) {
  const Ref<stage_config> stage =
      PrototypeStorage::Instance().dict_stage_config.Find(&stage_config::progress, progress);
  return stage ? stage->name : std::string();
}

std::string GetStageDesc(int /*gameMode*/, int stageId) {
  const Ref<stage_config> stage = PrototypeStorage::Instance().dict_stage_config.Find(&stage_config::id, stageId);
  return stage ? stage->name : std::string();
}

}  // namespace UIFeatureMap_Comn
}  // namespace tavu
