#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/scope_exit.h"
#include "shell/notify_mgr.h"
#include "ui/framework/ui_binder.h"

namespace tavu {

template <class Binder>
class PanelRegistration;

/// The table of every panel's view-model, event handlers and notifications (docs/adding-a-panel.md).
class UIHandler : public Tracked {
 public:
  using EventHandler = std::function<void(UIBinder&, const UIEventArgs&)>;
  struct PanelInfo {
    Ref<UIBinder> (*create)() = nullptr;
    std::map<int, EventHandler> events;
  };

  static UIHandler& Instance();

  /// Names the type's view-model; its handlers are chained on the result.
  template <class Binder = UIBinder>
  PanelRegistration<Binder> Panel(UIPanelType type) {
    AddPanel(type, &Make<Binder>);
    return {*this, type};
  }

  using PanelRestore = ScopeExit<std::function<void()>>;
  /// Gives the type another view-model, without the type's handlers, until the returned guard goes, when the type has
  /// the view-model and handlers it had again.
  template <class Binder>
  [[nodiscard]] PanelRestore ReplacePanel(UIPanelType type) {
    return ReplacePanel(type, &Make<Binder>);
  }

  /// Calls a function or lambda on a bus event, from the start of the UI to its end. One without parameters hears the
  /// event as declared, and leaves its arguments.
  template <class... Args, class Handler>
  UIHandler& Listen(const BusEvent<Args...>& event, Handler handler) {
    static_assert(bus::kHears<Handler, Args...>, "The handler takes other arguments than the event's");
    using Event = std::conditional_t<bus::kTakesDeclared<Handler, Args...> || std::is_invocable_v<Handler&>,
                                     bus::Event<void, Args...>, bus::Event<void, bus::Wire<Args>...>>;
    AddNotify({std::string(event.name), Event::Describe(), Event::Wrap(std::move(handler))});
    return *this;
  }

  const std::map<UIPanelType, PanelInfo>& Panels() const { return panels_; }
  /// Empty for a type that has none.
  Ref<UIBinder> GetUIBinder(UIPanelType type, int holderID) const;
  void OnHolderEventHandle(UIPanelType type, int eventID, const UIEventArgs& args) const;
  void RegistNotify();
  void RemoveNotify();
  /// Forgets every panel, handler and notification, as before the first registration, so that registering the
  /// interface again doesn't make each notification heard once more.
  void Clear();

  bool isActiveBattle = true;

 private:
  template <class Binder>
  friend class PanelRegistration;

  struct Notify {
    std::string eventName;
    bus::Signature signature;
    bus::Call call;
  };

  template <class Binder>
  static Ref<UIBinder> Make() {
    return MakeRef<Binder>();
  }
  void AddPanel(UIPanelType type, Ref<UIBinder> (*create)());
  PanelRestore ReplacePanel(UIPanelType type, Ref<UIBinder> (*create)());
  void AddEvent(UIPanelType type, int eventID, EventHandler handler);
  void AddNotify(Notify notify);
  void Subscribe(const Notify& notify);
  /// Over the type's open panels; one that an earlier call has closed is skipped.
  static void ForEachBinder(UIPanelType type, const std::function<void(UIBinder&)>& visit);

  std::map<UIPanelType, PanelInfo> panels_;
  std::vector<Notify> notifies_;
  bool listening_ = false;
};

namespace handler_detail {

template <class... Types>
struct List {};

/// A handler's parameters; a member function's object counts as the first.
template <class Result, class... Parameters>
List<Parameters...> ParametersOf(Result (*)(Parameters...));
template <class Result, class Class, class... Parameters>
List<Class&, Parameters...> ParametersOf(Result (Class::*)(Parameters...));
template <class Result, class Class, class... Parameters>
List<Class&, Parameters...> ParametersOf(Result (Class::*)(Parameters...) const);
template <class First, class... Rest>
List<Rest...> DropFirst(List<First, Rest...>);
template <class Lambda>
auto ParametersOf(const Lambda&) -> decltype(DropFirst(ParametersOf(&Lambda::operator())));

template <class Binder, class Parameter>
constexpr bool kIsBinder = std::is_base_of_v<std::remove_cvref_t<Parameter>, Binder>;

template <class Parameter, class Binder>
decltype(auto) Argument(Binder& binder, const UIEventArgs& args) {
  using Type = std::remove_cvref_t<Parameter>;
  if constexpr (kIsBinder<Binder, Type>) {
    return binder;
  } else if constexpr (std::is_same_v<Type, Btn_EvtTyp>) {
    return args.kind;
  } else if constexpr (std::is_same_v<Type, bool>) {
    return args.flag;
  } else if constexpr (std::is_same_v<Type, float>) {
    return args.value;
  } else if constexpr (std::is_same_v<Type, int>) {
    return int{args.index != kNoId ? args.index : args.itemIndex};
  } else if constexpr (std::is_same_v<Type, std::string>) {
    return (args.text);
  } else if constexpr (std::is_same_v<Type, Handle<SceneObject>>) {
    return args.target;
  } else {
    static_assert(std::is_same_v<Type, UIEventArgs>, "No widget reports a value of this type");
    return args;
  }
}

}  // namespace handler_detail

/// One panel type's handlers. A handler is a member function of the view-model, a function or a lambda; the last two
/// get the view-model if their first parameter is a reference to it.
template <class Binder>
class PanelRegistration {
 public:
  PanelRegistration(UIHandler& table, UIPanelType type) : table_(table), type_(type) {}

  /// A widget's event. Parameters are filled from `UIEventArgs` by type: `Btn_EvtTyp`, `bool`, `float`, `std::string`,
  /// `int` (the tab, or else the index in the list), `Handle<SceneObject>`, or the whole of it.
  template <class Handler>
  PanelRegistration& On(int eventID, Handler handler) {
    return AddEvent(eventID, handler, decltype(handler_detail::ParametersOf(handler))());
  }
  /// The same with fixed arguments: `.On(OnCancel, &Dialog::Answer, false)`.
  template <class Method, class First, class... Rest>
  PanelRegistration& On(int eventID, Method method, First first, Rest... rest) {
    return On(eventID, [=](Binder& binder) { std::invoke(method, binder, first, rest...); });
  }
  /// The event calls `OnBtnClose`.
  PanelRegistration& OnClose(int eventID) { return On(eventID, &UIBinder::OnBtnClose); }

  /// A bus event. A handler that takes the view-model is called for each open panel of the type, any other once. It
  /// takes all the event's arguments or none.
  template <class... Args, class Handler>
  PanelRegistration& Listen(const BusEvent<Args...>& event, Handler handler) {
    table_.Listen(event, FanOut(handler, decltype(handler_detail::ParametersOf(handler))()));
    return *this;
  }
  /// A "Server_…" event whose error code is 0. The handler takes no arguments.
  template <class Handler>
  PanelRegistration& OnSuccess(const BusEvent<int>& event, Handler handler) {
    table_.Listen(event, [call = FanOut(handler, decltype(handler_detail::ParametersOf(handler))())](int error) {
      if (error == 0) call();
    });
    return *this;
  }

 private:
  template <class Handler, class... Parameters>
  PanelRegistration& AddEvent(int eventID, Handler handler, handler_detail::List<Parameters...>) {
    table_.AddEvent(type_, eventID,
                    [handler]([[maybe_unused]] UIBinder& binder, [[maybe_unused]] const UIEventArgs& args) {
                      std::invoke(handler, handler_detail::Argument<Parameters>(static_cast<Binder&>(binder), args)...);
                    });
    return *this;
  }

  template <class Handler>
  Handler FanOut(Handler handler, handler_detail::List<>) const {
    return handler;
  }
  template <class Handler, class First, class... Rest>
  auto FanOut(Handler handler, handler_detail::List<First, Rest...>) const {
    if constexpr (handler_detail::kIsBinder<Binder, First>) {
      return [type = type_, handler](Rest... arguments) {
        UIHandler::ForEachBinder(type, [&](UIBinder& binder) {
          if (auto* const own = dynamic_cast<Binder*>(&binder)) std::invoke(handler, *own, arguments...);
        });
      };
    } else {
      return handler;
    }
  }

  UIHandler& table_;
  UIPanelType type_;
};

}  // namespace tavu
