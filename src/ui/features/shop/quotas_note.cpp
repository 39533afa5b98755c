#include "ui/features/shop/quotas_note.h"

#include "data/conditions/data_parser_helper.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "game/rules/common/time_text.h"

namespace tavu {
namespace {

constexpr MessageId kQuotasNote{209009};

}  // namespace

std::string QuotasNote() {
  const std::string dayStarts = DateTime().AddHours(UIFeatureCommon::DailyRefreshOclock).ToString("HH:mm");
  return Replace(DataParserHelper::getMessage(kQuotasNote), "%time%", dayStarts);
}

}  // namespace tavu
