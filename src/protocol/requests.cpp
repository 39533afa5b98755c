/*
 * Defines the body of each request function from the operation table and gives them one way out
 * and one way back. A generated function turns its arguments into text and hands them to
 * `SendOperation`, which posts them with `HandleReply` as the handler. That handler parses the
 * reply before it announces the outcome.
 */
#include "protocol/requests.h"

#include "data/data_manager.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "net/http_manager.h"

namespace tavu {

void SendOperation(const Operation& operation, std::vector<std::string> values) {
  HttpManager::Instance().SendPostRequest(std::string(operation.name), HandleReply,
                                          operation.WithValues(std::move(values)), operation.Block());
}

bool HandleReply(const std::string& data, int error_code, const std::string& protocol_name,
                 const RequestParameters& /*parameters*/) {
  // A request that already failed skips the parse and keeps its code; otherwise the parse's result
  // becomes the code that is announced.
  if (error_code == 0) error_code = DataManager::parseServerData(data, protocol_name);
  HttpManager::Instance().Announce(protocol_name, error_code);
  return error_code == 0;
}

// A row's arguments expand to (type, name) pairs here, which EACH turns into parameters or into values.
#define INT(name) (int, name)
#define ENUM(type, name) (type, name)
#define FLOAT(name) (float, name)
#define TEXT(name) (const std::string&, name)
#define PARAMETER(type, name) type name
#define VALUE(type, name) ToText(name)
// A macro can't expand inside its own expansion, so EACH_AGAIN is put off until the next rescan.
// For example, `EACH(PARAMETER, (int, id), (float, x))` gives `int id, float x`, and an empty list
// gives nothing.
#define EACH(action, ...) __VA_OPT__(TAVU_RESCAN16(EACH_STEP(action, __VA_ARGS__)))
#define EACH_STEP(action, first, ...) action first __VA_OPT__(, EACH_AGAIN TAVU_PARENS(action, __VA_ARGS__))
#define EACH_AGAIN() EACH_STEP
#define OPERATION(family, name, mode, ...)                                   \
  void Protocol_##family::name(EACH(PARAMETER, __VA_ARGS__)) {               \
    SendOperation(*ProtocolHelper::Find(#name), {EACH(VALUE, __VA_ARGS__)}); \
  }
#include "data/wire/operations.inc"

}  // namespace tavu
