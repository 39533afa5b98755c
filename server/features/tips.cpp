#include <string_view>
#include <unordered_set>
#include <vector>

#include "server/core/features.h"

namespace tavu::server {
namespace {

/// A parameter names what the tip is about: an id or a short key.
constexpr int kLongestParameter = 64;
constexpr int kMostPieces = 256;

void MarkRead(Request& request, const tips_config& tip, int id, std::string_view parameter) {
  RequireFits(parameter, kLongestParameter, "tip's parameter");
  const Player me = request.Me();
  const auto known =
      me.Rows<tips_info>().Find([&](const tips_info& row) { return row.tips_id == id && row.parameter == parameter; });
  tips_info& record = known ? *known : me.Add<tips_info>();
  record.tips_id = id;
  record.tips_type = tip.tips_type;
  record.parameter = std::string(parameter);
  record.enable = 0;
  record.read = 1;
  record.read_time = request.now.ToString();
}

/// A parameter may name several, joined by ",": each is marked once, however often it comes. The skills panel joins
/// the skill rows it has shown, at most a career's every row (120 in this game), so more is no client's.
void TipsRead(Request& request, int id, std::string parameter) {
  const auto tip = Require(request.tables.dict_tips_config.Get(id), "There is no such tip.");
  std::vector<std::string_view> pieces;
  std::unordered_set<std::string_view> seen;
  std::string_view rest = parameter;
  for (bool last = false; !last;) {
    const std::size_t comma = rest.find(',');
    last = comma == std::string_view::npos;
    const std::string_view piece = rest.substr(0, comma);
    if (seen.insert(piece).second) pieces.push_back(piece);
    Require(std::ssize(pieces) <= kMostPieces, "The tip's parameter is too long.", ErrorCode::BadRequest);
    if (!last) rest.remove_prefix(comma + 1);
  }
  for (const std::string_view piece : pieces) MarkRead(request, *tip, id, piece);
}

void TipsGetList(Request& request) { request.SendMine<tips_info>(); }

}  // namespace

void RegisterTips(Features& features) {
  features.On("TipsRead", TipsRead);
  features.On("TipsGetList", TipsGetList);
}

}  // namespace tavu::server
