#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tavu {

/// The way to the host activity, where publishers' SDKs live: calls go out by name and text
/// callbacks come back. Main thread only.
class ActivityBridge {
 public:
  using Argument = std::variant<int, std::string>;
  using Arguments = std::vector<Argument>;
  using Receiver = std::function<void(const std::string& method, const std::string& text)>;

  /// A `ScriptedBridge` unless another was installed.
  static ActivityBridge& Current();
  static void Install(std::unique_ptr<ActivityBridge> bridge);

  virtual ~ActivityBridge() = default;

  /// The result is that of a boolean method, else false.
  virtual bool Call(const std::string& method, const Arguments& arguments = {}) = 0;

  /// Who gets the host's callbacks.
  void SetReceiver(Receiver receiver) { receiver_ = std::move(receiver); }
  /// The host's side: calls the receiver's `method`.
  void Deliver(const std::string& method, const std::string& text) const;

 private:
  Receiver receiver_;
};

/// The desktop has no activity: this bridge records the calls and answers as it was told to.
class ScriptedBridge : public ActivityBridge {
 public:
  using Script = std::function<bool(const Arguments&)>;
  struct RecordedCall {
    std::string method;
    Arguments arguments;
    bool operator==(const RecordedCall&) const = default;
  };

  bool Call(const std::string& method, const Arguments& arguments = {}) override;

  /// Runs `script`, which may `Deliver` results, at each call of `method`.
  void On(const std::string& method, Script script) { scripts_[method] = std::move(script); }
  const std::vector<RecordedCall>& Calls() const { return calls_; }

 private:
  std::map<std::string, Script> scripts_;
  std::vector<RecordedCall> calls_;
};

}  // namespace tavu
