/*
 * Turns one fixed message into the quotas' text, which WithDayStart completes with the day's
 * start.
 */
#include "ui/features/shop/quotas_note.h"

#include "data/conditions/data_parser_helper.h"
#include "game/rules/common/time_text.h"

namespace tavu {
namespace {

constexpr MessageId kQuotasNote{209009};

}  // namespace

std::string QuotasNote() { return UIFeatureCommon::WithDayStart(DataParserHelper::getMessage(kQuotasNote)); }

}  // namespace tavu
