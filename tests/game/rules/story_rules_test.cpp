/*
 * Tests which stories and chapters count as reached, complete and awarded, which chapter is opened
 * first and how stage names are found. The fixture fills the chapter and story tables, and Play
 * then swaps the player's level and records, so one test can go through several states. Completion
 * compares two counts: the stories whose conditions the level meets, and the chapter's records in
 * the reply.
 */
#include <gtest/gtest.h>

#include "game/rules/campaign/story_rules.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

using namespace UIFeatureMap_Story;

/// Three chapters: the first always open, the second from level 10, the third without stories.
class StoryRules : public testing::Test {
 protected:
  void SetUp() override {
    AddTableRows("story_chapter_config", R"json([{"id": 11, "condition": ""}, {"id": 12, "condition": "(level>=10)"},
        {"id": 13, "condition": ""}])json");
    AddTableRows("story_config", R"json([{"id": 101, "chapter": 11, "condition": ""},
        {"id": 102, "chapter": 11, "condition": "(level>=5)"}, {"id": 201, "chapter": 12, "condition": ""},
        {"id": 202, "chapter": 12, "condition": "(level>=20)"}])json");
  }

  // Sends all three sections each time, so that records from an earlier call don't linger. A
  // chapter record is what HasChapterAward looks for.
  static void Play(int level, std::string_view stories, std::string_view chapters = "[]") {
    BindReply({{"character_info", FormatLevel(level)}, {"story_info", stories}, {"story_chapter_info", chapters}});
  }

  static std::string FormatLevel(int level) { return R"json({"id": 1, "level": )json" + std::to_string(level) + "}"; }
};

TEST_F(StoryRules, CountsStoriesReachedAndRecorded) {
  Play(6, R"json([{"character_id": 1, "story_id": 101, "chapter_id": 11}])json");
  EXPECT_EQ(CheckClientCompleteStory(11), (std::vector<int>{101, 102}));
  // Chapter 12 needs level 10, but its story 201 counts at level 6 all the same: only the story's
  // own condition is weighed.
  EXPECT_EQ(CheckClientCompleteStory(12), (std::vector<int>{201}));
  EXPECT_EQ(MaxChapterStorys(11), 2);
  EXPECT_FALSE(HasChapterComplete(11));
  EXPECT_FALSE(HasChapterComplete(13));  // No stories, no records: never complete.

  // Records are counted, even twice for one story; more records than stories is no completion.
  Play(6, R"json([{"character_id": 1, "story_id": 101, "chapter_id": 11}, {"character_id": 1, "story_id": 101,
      "chapter_id": 11}])json");
  EXPECT_EQ(CountChapterStoryComplete_Server(11), 2);
  EXPECT_TRUE(HasChapterComplete(11));
  // Three records stand against two reached stories, and the counts have to be equal.
  Play(6, R"json([{"character_id": 1, "chapter_id": 11}, {"character_id": 1, "chapter_id": 11},
      {"character_id": 1, "chapter_id": 11}])json");
  EXPECT_FALSE(HasChapterComplete(11));

  EXPECT_FALSE(HasChapterAward(11));
  Play(6, "[]", R"json([{"character_id": 1, "chapter_id": 11}])json");
  EXPECT_TRUE(HasChapterAward(11));
}

TEST_F(StoryRules, OpensOnTheFirstChapterWithStoriesToReport) {
  struct Case {
    int level;
    std::string_view stories;
    int position;
  };
  // The result is a position among the chapters, not an id. At level 12 chapter 12 offers only
  // story 201, as 202 needs level 20; once one record is there nothing is left to report, and the
  // position falls back to 0.
  for (const Case& c : std::initializer_list<Case>{
           {6, "[]", 0},
           // The first chapter reported whole: the second is locked below level 10.
           {6, R"json([{"character_id": 1, "chapter_id": 11}, {"character_id": 1, "chapter_id": 11}])json", 0},
           {12, R"json([{"character_id": 1, "chapter_id": 11}, {"character_id": 1, "chapter_id": 11}])json", 1},
           {12, R"json([{"character_id": 1, "chapter_id": 11}, {"character_id": 1, "chapter_id": 11},
               {"character_id": 1, "chapter_id": 12}])json",
            0}}) {
    Play(c.level, c.stories);
    EXPECT_EQ(RedirectOrignalIdx(), c.position) << c.level << " " << c.stories;
  }
  EXPECT_EQ(GetChapterImgName(1), "UI_Notes_TitleBar_CSZDSQ");
  // A position without an image gives an empty name, and so does a negative one.
  EXPECT_EQ(GetChapterImgName(2), "");
  EXPECT_EQ(GetChapterImgName(-1), "");
}

TEST(StageNames, FindTheFirstStageOfAProgressOrAnId) {
  AddTableRows("stage_config",
               R"json([{"id": 5, "name": "Ford", "progress": 3}, {"id": 6, "name": "Mill", "progress": 3}])json");
  // Both rows have progress 3, and the first in the table wins.
  EXPECT_EQ(UIFeatureMap_Comn::GetStageNameByProgress(3), "Ford");
  EXPECT_EQ(UIFeatureMap_Comn::GetStageNameByProgress(4), "");
  EXPECT_EQ(UIFeatureMap_Comn::GetStageDesc(1, 6), "Mill");
  EXPECT_EQ(UIFeatureMap_Comn::GetStageDesc(1, 7), "");
}

}  // namespace
}  // namespace tavu
