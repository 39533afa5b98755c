/*
 * Declares five pure interfaces with one `SetInfo` call each, through which an opener hands a
 * dialog or web panel its texts, button names and callbacks without knowing its class.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/core/any_value.h"
#include "ui/framework/ui_types.h"

/// What the hub's openers call on the view-models of the standard dialogs.
namespace tavu {

/// `CheckDialog`, `CheckDialog_Warning` and `CheckDialog_Notify`.
class ICheckDialog {
 public:
  virtual void SetInfo(const std::string& des, const DialogButtons& btnsTextDict, DialogResponse onBtnResponce) = 0;

 protected:
  // Protected and not virtual, so nobody can delete a dialog through this interface; its owner
  // must hold it by another type.
  ~ICheckDialog() = default;
};

class ICheckDialogOneBtn {
 public:
  // Both callbacks have the same type, so swapping confirm and cancel compiles without complaint.
  virtual void SetInfo(const std::string& title, const AnyValue& obj, std::function<void()> onConfirm,
                       std::function<void()> onCancel, const std::string& btnConfirmName) = 0;

 protected:
  ~ICheckDialogOneBtn() = default;
};

class ICheckCostDialog {
 public:
  // The response comes before the button texts here, the reverse of `ICheckDialog`.
  virtual void SetInfo(const std::string& costTitle, const std::string& costIcon, int cost, const std::string& des,
                       DialogResponse onBtnResponce, const DialogButtons& btnsTextDict) = 0;

 protected:
  ~ICheckCostDialog() = default;
};

class ICheckDialogShop {
 public:
  virtual void SetInfo(const std::string& rewardTitle, const std::string& cost, const std::string& firstRewardDes,
                       int mode, const DialogButtons& btnsTextDict, DialogResponse onBtnResponce) = 0;

 protected:
  ~ICheckDialogShop() = default;
};

class IWebViewPanel {
 public:
  virtual void SetInfo(const std::string& title, const std::string& url) = 0;

 protected:
  ~IWebViewPanel() = default;
};

}  // namespace tavu
