/*
 * Creates the object that carries the meters and connects them to their sources. RegisterMeters
 * installs callbacks that feed ProtocolProfile and report the frame rate, then adds the passes
 * that draw. DebugLogDisplay makes the object when its handle is empty, so the first pass brings
 * the meters to life.
 */
#include "tools/meters/meters.h"

#include "data/data_manager.h"
#include "engine/core/reflect.h"
#include "engine/gui/immediate.h"
#include "engine/scene/scene_object.h"
#include "game/account/account.h"
#include "net/http_manager.h"
#include "tools/console/drawn_components.h"
#include "tools/meters/error_display.h"
#include "tools/meters/fps_display.h"
#include "tools/meters/protocol_profile.h"

namespace tavu {
namespace {

// The callbacks deliver seconds while the profile keeps milliseconds: 0.25 is recorded as 250.
constexpr float kMilliseconds = 1000;

// Returned by reference so that DebugLogDisplay can store the new object in it.
Handle<SceneObject>& MetersObject() {
  static Handle<SceneObject> object;
  return object;
}

}  // namespace

Handle<ErrorDisplay> DebugLogDisplay() {
  Handle<SceneObject>& object = MetersObject();
  if (!object) {
    object = SceneObject::Create("DeveloperMeters");
    object->KeepAcrossScenes();
    object->AddComponent<FPSDisplay>();
    object->AddComponent<ErrorDisplay>();
  }
  return object->GetComponent<ErrorDisplay>();
}

void RegisterMeters() {
  RegisterTypes<FPSDisplay, ErrorDisplay, ProtocolProfile>();
  // Reads a static, so it needs no meter object; the rate is 0 until a frame has been stepped.
  AccountHooks::Instance().frameRate = [] { return FPSDisplay::fps; };
  HttpManager::Instance().onAnswered = [](const std::string& name, float seconds) {
    ProtocolProfile::RecordProtocol(name, seconds * kMilliseconds);
  };
  DataManager::onRecordBound = [](std::string_view record, float seconds) {
    ProtocolProfile::RecordStorage(record, seconds * kMilliseconds);
  };
  // The meters measure from the first frame on, whether or not anything shows them.
  immediate::AddPass([] { DebugLogDisplay()->Draw(); });
  DrawnComponents<ProtocolProfile>::AddPass();
}

}  // namespace tavu
