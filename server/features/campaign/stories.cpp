#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/wire/system_unlock.h"
#include "server/core/features.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

constexpr std::string_view kChapterSource = "story_chapter";
/// An id's decimal text with its sign, and the comma after it.
constexpr std::size_t kLongestListedId = 12;

bool Recorded(Player me, int story) {
  return static_cast<bool>(me.Rows<story_info>().Find(&story_info::story_id, story));
}

/// Records the stories the player has reached. The client lists every story of the chapter it has reached, also
/// those recorded before, so each is recorded once; one the player hasn't reached is refused.
void StoryComplete(Request& request, const std::string& id_str) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_STORY);
  // The client lists a chapter's stories, each once: a longer list is refused before it is read.
  const std::size_t stories = request.tables.dict_story_config.size();
  const auto listed = [&] {
    const auto commas = static_cast<std::size_t>(std::ranges::count(id_str, ','));
    return id_str.empty() || id_str.ends_with(',') ? commas : commas + 1;
  };
  Require(id_str.size() <= stories * kLongestListedId && listed() <= stories, "That is more stories than there are.",
          ErrorCode::BadRequest);
  for (const int id : DataParserHelper::getIntListFromString(id_str)) {
    const Ref<story_config> story = Require(request.tables.dict_story_config.Get(id), "There is no such story.");
    if (Recorded(me, id)) continue;
    Require(me.Meets(story->condition), "You haven't reached that story yet.");
    story_info& record = me.Add<story_info>();
    record.character_id = me.Info().id;
    record.story_id = id;
    record.chapter_id = story->chapter;
    record.finish_time = request.now.ToString();
  }
}

/// The award of a chapter whose every story is recorded, once.
void StoryChapterComplete(Request& request, int id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_STORY);
  const Ref<story_chapter_config> chapter =
      Require(request.tables.dict_story_chapter_config.Get(id), "There is no such chapter.");
  Require(me.Meets(chapter->condition), "That chapter isn't open to you yet.");
  bool any = false;
  for (const Ref<story_config>& story : request.tables.dict_story_config) {
    if (story->chapter != id) continue;
    any = true;
    Require(Recorded(me, story->id), "Reach every story of the chapter first.");
  }
  Require(any, "That chapter has no stories.");
  Require(!me.Rows<story_chapter_info>().Find(&story_chapter_info::chapter_id, id),
          "You have had that chapter's award.");
  story_chapter_info& record = me.Add<story_chapter_info>();
  record.character_id = me.Info().id;
  record.chapter_id = id;
  record.finish_time = request.now.ToString();
  me.Give(chapter->loot, kChapterSource);
}

}  // namespace

void RegisterStories(Features& features) {
  features.On("StoryComplete", StoryComplete);
  features.On("StoryChapterComplete", StoryChapterComplete);
}

}  // namespace tavu::server
