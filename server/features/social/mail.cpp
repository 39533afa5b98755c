#include "data/wire/system_unlock.h"
#include "engine/core/reflect.h"
#include "server/core/features.h"
#include "server/features/common/systems.h"
#include "server/features/social/player_reports.h"

namespace tavu::server {
namespace {

constexpr int kEveryMail = 0;
constexpr int kLongestFeedback = 2000;
/// A bound of ours, so that one player can't fill the team's inbox.
constexpr int kMostFeedbackADay = 10;

/// The server's mail: a personal mail with what it gives. The game's own system sends it.
constexpr std::string_view kWelcomeTitle = "Welcome to the adventure!";
constexpr std::string_view kWelcomeText = "A little something to start with. Claim it from your mailbox.";
constexpr std::string_view kWelcomeGift = "(diamond,100)&(gold,5000)&(390001,2)";
constexpr std::string_view kSupplyTitle = "Supplies for the road";
constexpr std::string_view kSupplyText = "Whetstones for your weapon, from the quartermaster.";
constexpr std::string_view kSupplyGift = "(310001,3)";
constexpr std::string_view kNoticeTitle = "The mailbox";
constexpr std::string_view kNoticeText = "Mail without attachments stays until you press Delete or Collect All.";

struct customer_feedback : Record {
  TAVU_REFLECTED(customer_feedback);
  std::string content;
  std::string time;
};
TAVU_REFLECT(customer_feedback, Record, content, time);

void SendMail(Request& request, Player player, std::string_view title, std::string_view text,
              std::string_view attachment) {
  mail_info& mail = player.Add<mail_info>();
  mail.title = std::string(title);
  mail.content = std::string(text);
  mail.attachment = std::string(attachment);
  mail.start_time = request.now.ToString();
  mail.date = request.now.ToString("yyyy-MM-dd HH:mm");
}

/// The practice server keeps few mails, so every page is the whole mailbox.
void GetAllEmail(Request& request, int start, int count) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAIL);
  Require(start >= 0 && count > 0, "That page of mail does not exist.", ErrorCode::BadRequest);
  request.SendMine<mail_info>();
}

/// Gives what the mail holds and drops it; 0 does so for every mail.
void OpenEmail(Request& request, int mail_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAIL);
  auto mails = me.Rows<mail_info>();
  if (mail_id == kEveryMail) {
    Require(mails.Count() > 0, "Your mailbox is empty.");
    for (const Ref<mail_info>& mail : mails) me.Give(mail->attachment, "mail_get_all");
    mails.RemoveIf([](const mail_info&) { return true; });
    return;
  }
  const Ref<mail_info> mail = Require(mails.Find(&mail_info::id, mail_id), "That mail is no longer there.");
  me.Give(mail->attachment, "mail_get");
  mails.RemoveIf([&](const mail_info& row) { return row.id == mail_id; });
}

/// Kept for the team to read, as typed.
void CustomerFeedback(Request& request, const std::string& content) {
  Require(!content.empty(), "Write something first.");
  RequireFits(content, kLongestFeedback, "feedback");
  Require(KeepReport<customer_feedback>(request, kMostFeedbackADay), "Thank you: that is enough feedback for today.")
      ->content = content;
}

}  // namespace

void RegisterMail(Features& features) {
  features.On("GetAllEmail", GetAllEmail);
  features.On("OpenEmail", OpenEmail);
  features.On("CustomerFeedback", CustomerFeedback);
  features.on_new_character.push_back([](Request& request, Player player) {
    SendMail(request, player, kNoticeTitle, kNoticeText, "");
    SendMail(request, player, kSupplyTitle, kSupplyText, kSupplyGift);
    SendMail(request, player, kWelcomeTitle, kWelcomeText, kWelcomeGift);
  });
}

}  // namespace tavu::server
