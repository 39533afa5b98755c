#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tavu {

/// Checks the bus when its scene starts: three handlers of no, one and two arguments subscribed under the names of the
/// event groups, each event broadcast once, every handler that wasn't called or got a wrong value reported as a
/// "Unit test failure - " error, and all three unsubscribed again.
class MessagerTest final : public Component {
  TAVU_REFLECTED(MessagerTest);

 public:
  void AddListener();
  void BroadcastMsg();
  void Removelistener();

  void TestEventCall();
  void TestEventCallFloat(float value);
  void TestEventCallIntFloat(int intvalue, float floatvalue);

  bool hasCalled = false;

 private:
  void OnStarted() override;
};

/// Registers the self-test and demo components, which their scenes carry.
void RegisterSelfTests();

}  // namespace tavu
