#pragma once

#include <string_view>

/// What the notices' placer and the layout check both read of the screen, so that the check holds the notices to the
/// rules they are placed by. Sizes are in the units of the screen's canvas.
namespace tavu::NoticeRules {

/// The room that a notice leaves around what it keeps clear of.
inline constexpr float kRoom = 8;
/// So little of a thing, in either direction, is a sliver that nobody sees.
inline constexpr float kSliver = 2;
/// Fainter than this is not seen at all.
inline constexpr float kUnseen = 0.05f;
/// A picture fainter than this is a watermark behind the rest.
inline constexpr float kWatermark = 0.5f;
/// A picture over what lies beneath that hides this much of it puts it in the background, as a dialog's dimmed screen
/// does; one that hides this much leaves nothing there to see, as a page does.
inline constexpr float kDimming = 0.6f, kOpaque = 0.9f;
/// A control larger than this share of the screen is a backdrop that takes taps, not one a player aims at; a picture
/// larger than this one is a backdrop, not a model's stage.
inline constexpr float kLargestControl = 0.125f, kLargestPicture = 0.5f;
/// How much of the top bar's foot the board's lines rest over: a box of values keeps off it, the other notices may
/// stand there.
inline constexpr float kBarFoot = 44;
/// The gold rim drawn along the top bar's lowest edge, its stroke and the shade over it, is so tall: no part of the
/// foot, since a line standing across it straddles the bar's edge and reads as one more of its frames.
inline constexpr float kBarRim = 6;
/// The trim of a window's frame is so wide.
inline constexpr float kRim = 12;
/// A window's template declares where notices may stand over its pictures, so tagged; over its buttons' faces too;
/// over its list's rows too.
inline constexpr std::string_view kRoomTag = "NoticeRoom", kButtonRoomTag = "NoticeRoomOverButtons",
                                  kRowRoomTag = "NoticeRoomOverRows";
/// The picture of what a window is about, which a notice keeps off as off a word, though a room yields the others.
inline constexpr std::string_view kSubjectTag = "NoticeSubject";

/// The top bar's strip along its foot, where the announcements scroll under its mask and the board's lines rest.
inline constexpr std::string_view kAnnouncementsName = "Marquee";

/// A figure of the top bar, read at every moment: a text or a value's bar that it shows, an item's of it too; not an
/// announcement that the strip's mask clips (`announced`), which the board's lines may cross: a row. What another mask
/// clips there is still a figure.
constexpr bool IsTopBarFigure(bool inTopBar, bool announced) { return inTopBar && !announced; }

}  // namespace tavu::NoticeRules
