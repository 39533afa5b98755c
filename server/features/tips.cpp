#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "server/core/features.h"

namespace tavu::server {
namespace {

/// A parameter names what the tip is about: an id or a short key.
constexpr int kLongestParameter = 64;
constexpr int kMostPieces = 256;
/// A tip keeps at most as many read parameters as one request may name, so a player's rows stay within that for
/// each tip of the table, however many requests come. Tips of a chat partner or a notice can name more in long play:
/// the one read longest ago gives way, so a new partner's or notice's dot still goes out.
constexpr int kMostReadOfATip = kMostPieces;

bool IsNumber(std::string_view text) {
  return !text.empty() && text.size() <= 10 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/// What the client's panels send: nothing, or an id, or two joined by "_", the first left out when it is none.
bool IsTipArgument(std::string_view text) {
  if (text.empty()) return true;
  const std::size_t mark = text.find('_');
  if (mark == std::string_view::npos) return IsNumber(text);
  const std::string_view first = text.substr(0, mark);
  return (first.empty() || IsNumber(first)) && IsNumber(text.substr(mark + 1));
}

void MarkRead(Request& request, const tips_config& tip, int id, std::string_view parameter) {
  RequireFits(parameter, kLongestParameter, "tip's parameter");
  Require(IsTipArgument(parameter), "That is no tip's parameter.", ErrorCode::BadRequest);
  const Player me = request.Me();
  const auto known =
      me.Rows<tips_info>().Find([&](const tips_info& row) { return row.tips_id == id && row.parameter == parameter; });
  if (!known) {
    const auto ofTip = me.Rows<tips_info>().FindAll(&tips_info::tips_id, id);
    if (std::ssize(ofTip) >= kMostReadOfATip) {
      // The times are written year first, so the least text is the earliest; of equal times, the one stored first goes.
      const tips_info* oldest =
          std::ranges::min_element(ofTip, {}, [](const auto& row) { return row->read_time; })->Get();
      me.Rows<tips_info>().RemoveIf([&](const tips_info& row) { return &row == oldest; });
    }
  }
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
