#pragma once

#include <string>
#include <vector>

namespace tavu {

/// The story chapters: a story is reached as soon as its condition holds, and recorded once the server hears of it;
/// a chapter whose stories the server has all recorded is complete, and its award is claimed once.
namespace UIFeatureMap_Story {

/// Only the first two chapters have a title image.
std::string GetChapterImgName(int idx);
/// The position in table order of the first unlocked chapter with stories reached that the server hasn't recorded;
/// else 0.
int RedirectOrignalIdx();
/// The chapter's stories whose conditions hold now, in table order.
std::vector<int> CheckClientCompleteStory(int cid);
/// Records are counted, not distinct stories.
int CountChapterStoryComplete_Server(int cid);
int MaxChapterStorys(int cid);
/// A chapter without stories never is.
bool HasChapterComplete(int cid);
bool HasChapterAward(int cid);

}  // namespace UIFeatureMap_Story

/// Campaign stage names for the panels of other groups.
namespace UIFeatureMap_Comn {

/// The first stage of that progress in table order; empty when none.
std::string GetStageNameByProgress(int progress);
/// The game mode isn't consulted.
std::string GetStageDesc(int gameMode, int stageId);

}  // namespace UIFeatureMap_Comn

}  // namespace tavu
