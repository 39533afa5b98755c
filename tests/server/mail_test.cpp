#include <gtest/gtest.h>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "engine/core/json.h"
#include "engine/core/time.h"
#include "protocol/requests.h"
#include "server/core/database.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;

constexpr int kRefused = static_cast<int>(ErrorCode::NotAllowed);

const RecordList<mail_info>& Mails() { return DataStorage::Instance().my_mail_info_arr; }

int Diamonds(LiveServer& server) {
  int diamonds = 0;
  server.Arrange([&](server::Player me) { diamonds = me.Amount(ENUM_CONDITION_DIAMOND); });
  return diamonds;
}

int MailWith(std::string_view attachment) {
  const Ref<mail_info> mail =
      Mails().Find([&](const mail_info& row) { return row.attachment.find(attachment) != std::string::npos; });
  return mail ? mail->id : -1;
}

TEST(MailServer, AMailGivesWhatItHoldsOnceAndAnotherCharactersMailIsNotOurs) {
  LiveServer server;
  const int first = server.EnterNewCharacter("First");
  Protocol_utility::GetAllEmail(0, 20);
  ASSERT_EQ(AwaitReplies(), 0);
  ASSERT_EQ(Mails().Count(), 3) << "a welcome gift, supplies and a note";
  const int gift = MailWith("diamond");
  ASSERT_GT(gift, 0);
  const int before = Diamonds(server);

  server.CreateCharacter("Second");
  server.Enter(server.CreateCharacter("Third"));
  Protocol_utility::OpenEmail(gift);
  EXPECT_EQ(AwaitReplies(), kRefused) << "the first character's mail";
  EXPECT_EQ(Diamonds(server), before);

  server.Enter(first);
  Protocol_utility::OpenEmail(gift);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Diamonds(server), before + 100);
  EXPECT_EQ(MailWith("diamond"), -1);
  EXPECT_EQ(Mails().Count(), 2);
  Protocol_utility::OpenEmail(gift);
  EXPECT_EQ(AwaitReplies(), kRefused) << "claimed already";
  EXPECT_EQ(Diamonds(server), before + 100);

  Protocol_utility::OpenEmail(0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mails().Count(), 0) << "the note goes with the supplies";
  Protocol_utility::OpenEmail(0);
  EXPECT_EQ(AwaitReplies(), kRefused) << "nothing left";
}

TEST(MailServer, FeedbackIsKeptAsTypedWithinItsLengthTenADayAndTheNewestThirty) {
  LiveServer server;
  const int me = server.EnterNewCharacter();
  Protocol_utility::CustomerFeedback("");
  EXPECT_EQ(AwaitReplies(), kRefused);
  Protocol_utility::CustomerFeedback(std::string(2001, 'a'));
  EXPECT_NE(AwaitReplies(), 0) << "longer than anyone reads";
  Protocol_utility::CustomerFeedback(" ");
  EXPECT_EQ(AwaitReplies(), 0) << "sent as typed";
  for (int more = 2; more <= 10; ++more) {
    Protocol_utility::CustomerFeedback("Again");
    EXPECT_EQ(AwaitReplies(), 0);
  }
  Protocol_utility::CustomerFeedback("Once more");
  EXPECT_EQ(AwaitReplies(), kRefused) << "ten a day";
  for (int day = 0; day < 3; ++day) {
    Time::StepDateFrom(Time::UnixMilliseconds() + 24 * 3600 * 1000LL, Time::UtcOffsetSeconds());
    for (int n = 0; n < 10; ++n) {
      Protocol_utility::CustomerFeedback("Later");
      EXPECT_EQ(AwaitReplies(), 0);
    }
  }
  const JsonDocument kept(
      server::Database(server.options.data_dir / "server.db").Load("shared/customer_feedback", me).value_or("[]"));
  EXPECT_EQ(kept.Root().Items().size(), 30u) << "the newest";
}

TEST(MailServer, APageThatCanBeNoneIsABadRequest) {
  LiveServer server;
  server.EnterNewCharacter();
  Protocol_utility::GetAllEmail(-1, 20);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::BadRequest));
  Protocol_utility::GetAllEmail(0, 0);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::BadRequest));
}

}  // namespace
}  // namespace tavu
