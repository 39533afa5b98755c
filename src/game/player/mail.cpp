/*
 * Keeps the player's mail and the system notices as two lists. `MailManager` listens for new mail
 * records and for the prototype tables, and each event makes the matching `MailCollection` rebuild
 * itself in `Fill` and then broadcast that it changed. `MakeMail` turns a record or a row into the
 * right kind of mail, and `IsCurrent` picks the notices to show.
 */
#include "game/player/mail.h"

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "game/events.h"
#include "game/player/items/item_manager.h"
#include "game/player/player_manager.h"
#include "shell/notify_mgr.h"
#include "shell/time_manager.h"

namespace tavu {
namespace {

// An empty text and "0" are no dates, and so no bounds.
bool IsCurrent(const notice_config& row) {
  const DateTime now = TimeManager::Now();
  // The start is included and the end is not. The end needs `TryParse`, because `Parse` would turn
  // a missing date into the default `DateTime` and the notice would count as expired.
  return now >= DateTime::Parse(row.starttime) &&
         now < DateTime::TryParse(row.expiretime).value_or(DateTime::MaxValue());
}

template <class Kind, class Source>
Ref<Kind> MakeMail(const Source& source) {
  const auto mail = MakeRef<Kind>();
  mail->UpdateByStorage(source);
  return mail;
}

}  // namespace

void MailItem::UpdateByStorage(const mail_info& record) {
  Id = record.id;
  Title = record.title;
  ContentText = record.content;
  SendTimeText = record.date;
  // Cleared first, so updating the same mail again doesn't double its attachments.
  Attachments.clear();
  for (const auto& [id, num] : DataParserHelper::getIdAndNumsFromString(record.attachment)) {
    // An attachment with an unknown item id isn't listed.
    if (const Ref<Item> item = ItemManager::CreateItem(id, num)) Attachments.push_back(item);
  }
}

void SystemNotice::UpdateByStorage(const notice_config& row) {
  Id = row.id;
  Title = row.title;
  ContentText = row.content;
  URL = row.url;
  ShowOnStart = row.startup == 1;
  ContentDetail = row.detail;
  SendTime = DateTime::Parse(row.starttime);
  // A text that is no date gives the default `DateTime` here, where `IsCurrent` reads it as no end
  // at all.
  ExpireTime = DateTime::Parse(row.expiretime);
  StartupExpireTime = DateTime::Parse(row.use_expiretime);
  if (StartupExpireTime == DateTime()) LogInfo("NoticeInfo ExpireTime Error: {}", row.use_expiretime);
}

void MailCollection::Fill() {
  // Every fill starts from nothing, so mail objects from before are not reused, and a list of any
  // other type stays empty.
  Clear();
  if (type_ == MailType::Normal) {
    for (const Ref<mail_info>& record : DataStorage::Instance().my_mail_info_arr) AddMail(MakeMail<MailItem>(*record));
  } else if (type_ == MailType::System) {
    for (const Ref<notice_config>& row : PrototypeStorage::Instance().dict_notice_config.FindAll(IsCurrent)) {
      AddMail(MakeMail<SystemNotice>(*row));
    }
  }
}

void MailCollection::UpdateByStorage() {
  Fill();
  // Sent after the fill, so that listeners find the new list.
  if (type_ == MailType::Normal) NotifyMgr::Broadcast(Events::GameNewMail);
  if (type_ == MailType::System) NotifyMgr::Broadcast(Events::GameNewSystemMail);
}

MailManager& MailManager::Instance() { return PlayerManager::Instance()->MailMgr(); }

Ref<MailCollection> MailManager::GetMails(MailType type) const {
  if (type == MailType::Normal) return normal_;
  return type == MailType::System ? system_ : nullptr;
}

void MailManager::RegisterServerEvents() {
  NotifyMgr::AddListener(Events::StorageMyMailInfoArr, this, [this] { normal_->UpdateByStorage(); });
  NotifyMgr::AddListener(Events::ServerGetPrototypeStorage, this, [this](int error) {
    // A failed load leaves the present notices in place.
    if (error == 0) system_->UpdateByStorage();
  });
  // Not from the constructor, where a listener that asks for the manager would make another.
  normal_->UpdateByStorage();
  // These first fills also broadcast, so listeners hear of mail that was stored before the
  // registration.
  system_->UpdateByStorage();
}

// The listeners capture `this`, so they must be removed before the manager goes away.
void MailManager::UnRegisterServerEvents() { NotifyMgr::RemoveListeners(this); }

}  // namespace tavu
