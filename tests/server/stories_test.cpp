#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/income_source.h"
#include "engine/core/text.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;

constexpr int kFirstChapter = 1;

DataStorage& Mine() { return DataStorage::Instance(); }
ErrorCode Outcome() { return static_cast<ErrorCode>(AwaitReplies()); }
ErrorCode Report(const std::string& ids) {
  Protocol_character::StoryComplete(ids);
  return Outcome();
}
ErrorCode Claim(int chapter) {
  Protocol_character::StoryChapterComplete(chapter);
  return Outcome();
}

TEST(Stories, EachReachedStoryIsRecordedOnceAndAWholeChapterPaysOnce) {
  LiveServer server;
  server.EnterNewCharacter();
  Protocol_gm::GMJumpStage(101006);  // Past the first chapter's first three stories.
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Report("101,102,103,104,"), ErrorCode::NotAllowed);  // The fourth asks for stage 8.
  EXPECT_TRUE(Mine().my_story_info_arr.empty());
  ASSERT_EQ(Report("101,102,103,"), ErrorCode{});
  ASSERT_EQ(Report("101,102,103,"), ErrorCode{});  // Sent again, as the client does.
  EXPECT_EQ(Mine().my_story_info_arr.size(), 3U);
  EXPECT_EQ(Claim(kFirstChapter), ErrorCode::NotAllowed);  // A story is missing.
  EXPECT_EQ(Report("999,"), ErrorCode::NotAllowed);

  Protocol_gm::GMJumpStage(101009);
  ASSERT_EQ(Outcome(), ErrorCode{});
  ASSERT_EQ(Report("101,102,103,104,"), ErrorCode{});
  EXPECT_EQ(Mine().my_story_info_arr.size(), 4U);
  const int diamonds = Mine().my_character_info->diamond;
  ASSERT_EQ(Claim(kFirstChapter), ErrorCode{});
  EXPECT_EQ(Mine().my_character_info->diamond, diamonds + 20);
  ASSERT_FALSE(Mine().my_temp_bag_info_arr.empty());
  EXPECT_EQ(Mine().my_temp_bag_info_arr.First()->source, ENUM_INCOME_SOURCE_STORY_CHAPTER);
  EXPECT_EQ(Claim(kFirstChapter), ErrorCode::NotAllowed);  // Once.
  EXPECT_EQ(Mine().my_character_info->diamond, diamonds + 20);
  EXPECT_EQ(Mine().my_story_chapter_info_arr.size(), 1U);
}

// The client lists at most a chapter's stories, each once; a list longer than the story table is refused unread.
TEST(Stories, AListHoldsNoMoreIdsThanThereAreStories) {
  LiveServer server;
  server.EnterNewCharacter();
  Protocol_gm::GMJumpStage(101006);
  ASSERT_EQ(Outcome(), ErrorCode{});
  std::string every;
  for (const Ref<story_config>& story : PrototypeStorage::Instance().dict_story_config) {
    every += ToText(story->id) + ",";
  }
  const std::size_t stories = PrototypeStorage::Instance().dict_story_config.size();
  const auto copies = [](std::size_t count, std::string_view id) {
    std::string list;
    for (std::size_t copy = 0; copy < count; ++copy) list.append(id);
    return list;
  };
  struct Case {
    std::string ids;
    bool read;
  };
  const Case cases[] = {
      {every, true},  // refused only for the stories not reached
      {copies(stories, "101,"), true},
      {copies(stories, "101,") + "101", false},
      {copies(stories + 1, "101,"), false},
      {copies(975'000, "101,"), false},  // 3.9 MB, within what a request may expand to
      {std::string(stories * 12 + 1, '1'), false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.ids.size());
    EXPECT_EQ(Report(each.ids) == ErrorCode::BadRequest, !each.read);
  }
}

TEST(Cutscenes, AScenePaysOnceAndOnlyOnceItsStageIsReached) {
  constexpr int kSlimeKingScene = 5;  // The stage of progress 5; it pays 30 diamonds.
  LiveServer server;
  server.EnterNewCharacter();
  const int diamonds = Mine().my_character_info->diamond;
  Protocol_character::CutsceneComplete(kSlimeKingScene);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(Mine().my_character_info->diamond, diamonds);
  EXPECT_TRUE(Mine().my_cutscene_info_arr.empty());

  Protocol_gm::GMJumpStage(101005);
  ASSERT_EQ(Outcome(), ErrorCode{});
  for (int seen = 0; seen < 2; ++seen) {  // Played again from the stage's panel, it pays nothing more.
    Protocol_character::CutsceneComplete(kSlimeKingScene);
    ASSERT_EQ(Outcome(), ErrorCode{});
    EXPECT_EQ(Mine().my_character_info->diamond, diamonds + 30);
  }
  EXPECT_EQ(Mine().my_cutscene_info_arr.size(), 1U);
}

}  // namespace
}  // namespace tavu
