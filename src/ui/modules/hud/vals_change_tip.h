#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/gui/text.h"

namespace tavu {

class Item;
enum class MessageId : int;

/// Names and values.
using TipPairs = std::vector<std::pair<std::string, std::string>>;

/// Every short-lived tip goes through here. A new one replaces the one of its kind. Times are in milliseconds.
class UIHudText_ValsChangeTip {
 public:
  static constexpr int kWidth = 640;
  /// For a short line, such as a defeat's.
  static constexpr int kNarrowWidth = 400;
  static constexpr std::uint32_t kShowTime = 3000;

  static UIHudText_ValsChangeTip& Instance();

  // Boxes. An empty list shows nothing.
  void Show(const std::vector<std::string>& lines, gui::TextAnchor alignment);
  void Show(const std::vector<std::string>& lines, int width, gui::TextAnchor alignment);
  void Show(const std::vector<Ref<Item>>& items);
  void Show(const TipPairs& pairs);
  /// With `ImgTitle` 1 the title is a sprite's name.
  void Show(const TipPairs& pairs, const std::string& Title, int ImgTitle);

  /// One line.
  void Show(const std::string& str, int width = kWidth, std::uint32_t showtime = kShowTime);
  /// One line in the battle's layout, which doesn't show `str2`.
  void Show(const std::string& str1, const std::string& str2, int width);
  /// The notice of a trap.
  void Show(const std::string& title, const std::string& name, const std::string& des, const std::string& icon,
            std::uint32_t showtime);

  /// Tips are dropped while this is off, as it is outside the lobby.
  bool isEnable = false;
  /// Holds the next box of lines or pairs back by so many seconds.
  static inline float delay = 0;
};

/// The standard one-line tip.
void ShowTip(const std::string& text);
void ShowTip(MessageId message);
/// The same outside the lobby too, for a refusal that the player must hear wherever it comes.
void ShowTipEvenIfOff(const std::string& text);

}  // namespace tavu
