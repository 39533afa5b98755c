#pragma once

#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/enum_names.h"
#include "engine/core/handle.h"

namespace tavu {

class Item;
struct mail_info;
struct notice_config;

TAVU_ENUM(MailType, None, Normal, System);

/// It exists for as long as the server lists it.
struct MailItem {
  virtual ~MailItem() = default;
  void UpdateByStorage(const mail_info& record);

  int Id = 0;
  std::string Title;
  std::string ContentText;
  std::string SendTimeText;
  std::vector<Ref<Item>> Attachments;

  // Only a notice has these.
  std::string URL;
  DateTime SendTime;
  DateTime ExpireTime;
  /// Until then it pops up at start-up.
  DateTime StartupExpireTime;
};

struct SystemNotice final : MailItem {
  void UpdateByStorage(const notice_config& row);

  bool ShowOnStart = false;
  std::string ContentDetail;
};

/// Each rebuild makes new mails, and is broadcast as "game_new_mail" or "game_new_system_mail".
class MailCollection {
 public:
  explicit MailCollection(MailType type) : type_(type) { Fill(); }

  MailType mailType() const { return type_; }
  const std::vector<Ref<MailItem>>& Mails() const { return mails_; }
  void UpdateByStorage();
  void AddMail(Ref<MailItem> mail) { mails_.push_back(std::move(mail)); }
  void RemoveMail(const Ref<MailItem>& mail) { std::erase(mails_, mail); }
  void Clear() { mails_.clear(); }

 private:
  void Fill();

  MailType type_;
  std::vector<Ref<MailItem>> mails_;
};

/// The player's mails and the notices that are current.
class MailManager : public Tracked {
 public:
  /// The current player manager's.
  static MailManager& Instance();

  /// Empty for `None`.
  Ref<MailCollection> GetMails(MailType type) const;
  /// Also announces both collections as they stand.
  void RegisterServerEvents();
  void UnRegisterServerEvents();

 private:
  Ref<MailCollection> normal_ = MakeRef<MailCollection>(MailType::Normal);
  Ref<MailCollection> system_ = MakeRef<MailCollection>(MailType::System);
};

}  // namespace tavu
