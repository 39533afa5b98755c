#include "server/core/features.h"

namespace tavu::server {
namespace {

/// A parameter names what the tip is about: an id or a short key.
constexpr int kLongestParameter = 64;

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

/// A parameter may name several, joined by ",": each is marked.
void TipsRead(Request& request, int id, std::string parameter) {
  const auto tip = Require(request.tables.dict_tips_config.Get(id), "There is no such tip.");
  std::string_view rest = parameter;
  for (std::size_t comma = rest.find(','); comma != std::string_view::npos; comma = rest.find(',')) {
    MarkRead(request, *tip, id, rest.substr(0, comma));
    rest.remove_prefix(comma + 1);
  }
  MarkRead(request, *tip, id, rest);
}

void TipsGetList(Request& request) { request.SendMine<tips_info>(); }

}  // namespace

void RegisterTips(Features& features) {
  features.On("TipsRead", TipsRead);
  features.On("TipsGetList", TipsGetList);
}

}  // namespace tavu::server
