#include "server/core/features.h"

namespace tavu::server {
namespace {

/// A parameter names what the tip is about: an id or a short key.
constexpr int kLongestParameter = 64;

void TipsRead(Request& request, int id, std::string parameter) {
  RequireFits(parameter, kLongestParameter, "tip's parameter");
  const Player me = request.Me();
  const auto tip = Require(request.tables.dict_tips_config.Get(id), "There is no such tip.");
  const auto known =
      me.Rows<tips_info>().Find([&](const tips_info& row) { return row.tips_id == id && row.parameter == parameter; });
  tips_info& record = known ? *known : me.Add<tips_info>();
  record.tips_id = id;
  record.tips_type = tip->tips_type;
  record.parameter = parameter;
  record.enable = 0;
  record.read = 1;
  record.read_time = request.now.ToString();
}

void TipsGetList(Request& request) { request.SendMine<tips_info>(); }

}  // namespace

void RegisterTips(Features& features) {
  features.On("TipsRead", TipsRead);
  features.On("TipsGetList", TipsGetList);
}

}  // namespace tavu::server
