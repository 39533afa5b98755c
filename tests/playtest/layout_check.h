#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "ui/modules/hud/notice_rules.h"

namespace tavu {
enum class UIPanelType;
}  // namespace tavu

/// Finds what a player would mind in the shown panels' layout: a text cut or past its box, a text over another text
/// or an icon, two notices over each other, a badge over most of its picture, a panel's frame over the top or the
/// bottom bar, a title's ribbon with no words on it, a button past the screen's edge, a window's close or help past its
/// rim or peeking beside a window over it, a control's tap area over a neighbour's picture, and a placeholder or id
/// shown as text.
namespace tavu::playtest::layout {

/// One drawn thing, in the units of its screen canvas (720 x 1280 on the phone).
struct Piece {
  /// `Screen` is the screen's own rectangle; `Kept` is something else that a notice keeps clear of, which no text or
  /// icon stands for: a button's face or a model's picture; `Room` is where a window lets notices stand over its
  /// pictures; `Tap` is where a finger reaches a control that takes taps now, a button, a toggle, a tab or a cell;
  /// `GuideBox` is the guide's box of words with its face, which may hide what the panels show but not the hole that
  /// it speaks of, and which the notices keep off as off each other.
  enum class Kind { Text, Icon, Frame, Bar, Screen, Kept, Room, Tap, GuideBox };
  Kind kind = Kind::Text;
  /// The object and its ancestors' ids, nearest first.
  std::vector<int> lineage;
  /// The innermost shown panel or list item, and where in it: "ItemFriend 2" and "slot 4 Btn_SendGift/Label".
  std::string panel;
  std::string slot;
  /// The panel's template, which says where to mend it.
  std::string made;
  /// The object of the outermost panel that shows it, which tells one shown panel from another.
  int view = 0;
  /// A notice that passes over the screen, which may cross the bars.
  bool passing = false;
  /// One of the notices that keep clear of what the panels write and of each other: the unlock notices and the value
  /// tips.
  bool notice = false;
  /// A notice's: how far the placer has moved it from where it rests, where it tries its places from.
  Vec2 moved{0};
  /// In one of a list's items, or another panel shown within the outermost one.
  bool item = false;
  /// Part of the developer's own windows, which name content on purpose: it covers what lies beneath, and that is all.
  bool quiet = false;
  /// The guide's pointing hand, which stands outside the panels and which the notices don't weigh: it may lie over
  /// neither a text beside what it points at nor the screen's edge.
  bool pointer = false;
  /// Pointers and the guide's box only: the hole it points at, what lies in which a pointer may touch, as a finger
  /// does the button it presses.
  std::optional<Rect> pointsAt;
  /// Later ones are drawn over earlier ones.
  int order = 0;
  /// Its rectangle.
  Rect box;
  /// What is drawn: the letters, or the picture within its rectangle.
  Rect ink;
  /// What a notice keeps its room around, where the placer reads it otherwise than as drawn: a text's lines, as tall
  /// as its letters stand, and a picture's whole rectangle. Without one, what is drawn.
  std::optional<Rect> keptBox;
  /// The masks' room; what lies outside it is not drawn.
  std::optional<Rect> clip;
  /// Under the mask of the top bar's strip of announcements, which scroll there.
  bool announced = false;
  /// The lists' edges where no scrolling brings what they cut into view: across the way they scroll, and along it
  /// where their content fits their view; unbounded along the way they scroll otherwise.
  std::optional<Rect> held;
  /// How much a frame hides of what lies beneath it, from 0 to 1.
  float shade = 0;
  /// A round frame, such as a medallion, whose box's sides aren't drawn.
  bool round = false;
  /// Kept only: a button outside the lists, which a notice leaves uncovered wherever some place lets it, as it does a
  /// text outside the lists.
  bool fixed = false;
  /// Kept only: a value's bar drawn in a bar's band, as the hero's health, kept clear of as a fixed text is, and still
  /// so beneath a dimmed screen, through which it shows.
  bool gauge = false;
  /// Kept only: a value's bar in a window, as the wish's progress, kept clear of as a text is, and dimmed as one is.
  bool progress = false;
  /// Kept only: a fighter's health bar, or the hero's down to its feet, where the board last placed its lines: the
  /// notices placed with them keep off it as off a fixed text, through a dimmed screen too; a box of values doesn't.
  bool fighter = false;
  /// Kept only: a window's close or help button, which a window over it covers whole or leaves whole, and which stands
  /// within the window's rim.
  bool closer = false;
  /// Kept only: of those, the help, the close's match in the other corner.
  bool help = false;
  /// Kept and icons: a button's face, not a model's picture or an icon that only shows.
  bool face = false;
  /// Icons only: the picture of what the window is about, which a notice keeps clear of as of a word.
  bool subject = false;
  /// Frames only: a title's band, a ribbon or a window's title bar whose template carries a title text.
  bool band = false;
  /// Frames only: a window's, whose rim a notice keeps clear of where it can.
  bool rim = false;
  /// Bands only: a title of its own that its panel's code writes shows, and is empty, as a panel's rules may leave it.
  bool blankTitle = false;
  /// Room only: one where the buttons' faces yield too, as over a card that is a button; one where the list's rows
  /// yield too, their bands, rims and value bars, but not their words and buttons.
  bool overRows = false, overButtons = false;

  // Texts only.
  std::string text;
  /// The size of its letters as drawn, after any shrinking.
  float letterSize = 0;
  /// Its lines as drawn, each with the spaces at its ends trimmed, parted by '|'.
  std::string lines;
  /// Its lines don't fit in its box even at the smallest size, so one is cut short, or drawn past the box.
  bool tooWide = false;
  bool tooTall = false;
  /// Drawn with an outline or shadow, as a number over a picture is.
  bool outlined = false;
  /// Words a player wrote, as a chat line or a name: whatever they look like, they are no placeholder or id.
  bool playerWritten = false;

  /// Taps only: what of the control is drawn, its pictures and letters, where a player aims at it.
  std::vector<Rect> pictures;
};

struct Finding {
  std::string panel;
  std::string slot;
  std::string made;
  /// "cut", "taller", "clipped", "outside", "overlap", "touch", "over-bar", "off-screen", "covered", "untitled",
  /// "scattered", "hidden", "placeholder", "small", "peeking", "past-rim" or "tap-over".
  std::string kind;
  std::string detail;
  /// "Panel slot kind", what the list of known findings names.
  std::string Key() const;
  auto operator<=>(const Finding& other) const { return Key() <=> other.Key(); }
  bool operator==(const Finding& other) const { return Key() == other.Key(); }
};

// The rules, each on plain geometry.

/// The part of the piece that is drawn; empty when the masks hide it all.
Rect Visible(const Piece& piece);
/// The two drawn areas share more than a sliver.
bool Overlap(const Rect& a, const Rect& b);
/// Two texts on one line whose letters run into each other with less than a space between: "374Agility".
bool Touch(const Piece& left, const Piece& right);
/// The text's letters on the side that faces the other text, a letter wide; all of it when neither is beside the other.
Rect Facing(const Piece& text, const Piece& other);
/// A picture drawn between the two covers all of their overlap, or the lower one's letters beside the upper one, so
/// only one shows: one that hides at least `shade` of what lies beneath, a dialog's dimmed screen unless given more.
bool CoveredBetween(const Piece& lower, const Piece& upper, const std::vector<Piece>& pieces,
                    float shade = NoticeRules::kDimming);
/// The text lies mostly on the frame, which is drawn before it in its own panel.
bool LiesOn(const Piece& text, const Piece& frame);
/// It lies on it and reaches past its edge.
bool Outside(const Piece& text, const Piece& frame);
/// Part of the piece, but not all of it, lies past the screen's edge.
bool OffScreen(const Piece& piece, const Rect& screen);
/// A text laid over an icon on purpose: a badge, small against the picture, that is its child or, outlined, its cell's.
bool BadgeOf(const Piece& text, const Piece& icon);
/// `%num%`, `{0}`, `%s`, a template parameter, a content name such as `Icon_Item_2` or `GuildNo_Main`, or an id such
/// as `ITEM_NAME`, shown as text; what it is.
std::optional<std::string> Placeholder(std::string_view text);

/// Every finding among the pieces of one screen, each once.
std::vector<Finding> Check(const std::vector<Piece>& pieces);

/// The shown panels as they are drawn now. Those of the `moving` type are read while a clip plays on them too, where it
/// has them stand now and as opaque as they rest, as a passing notice in its fade.
std::vector<Piece> ReadScreen(std::optional<UIPanelType> moving = {});

/// Looks at each screen that a journey comes to rest on, and keeps what it finds.
class Watch {
 public:
  enum class Mode { Off, Report, Fail };
  explicit Watch(Mode mode) : mode_(mode) {}

  bool Looks() const { return mode_ != Mode::Off; }
  /// `where` is the script line just played.
  void Look(const std::string& where);
  /// Prints what was found, and throws in `Fail` mode for a finding that isn't known.
  void Finish(const std::string& journey) const;
  /// Prints what was found, before a run that failed on a line says so.
  void Print(const std::string& journey) const;

 private:
  Mode mode_;
  /// Each finding with the first line at which it was seen.
  std::vector<std::pair<Finding, std::string>> found_;
  std::set<std::string> keys_;
  struct Sighting {
    Finding finding;
    /// The line after which it was first seen, and in which frame.
    std::string where;
    int frame = 0;
  };
  /// What the last look found, by key, as it was first seen in the looks since.
  std::map<std::string, Sighting> last_;
};

/// Findings still expected on main, by `Finding::Key`: each names its panel, slot and kind.
bool IsKnown(const std::string& key);

}  // namespace tavu::playtest::layout
