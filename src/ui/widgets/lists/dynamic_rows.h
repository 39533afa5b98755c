#pragma once

#include <string>
#include <vector>
#include "engine/core/signal.h"
#include "engine/gui/image.h"
#include "engine/gui/text.h"

namespace tavu {

/// The base of the rows that measure themselves and report to their `DynamicHeightList`.
class IDynamicSize : public Component {
  TAVU_REFLECTED(IDynamicSize);

  /// Measures the row and reports it.
  virtual void ResetCon() = 0;

  /// The row's container, which carries its view.
  Handle<gui::RectTransform> con;
  /// Raised with the row's index when it alone must be placed again, or all rows.
  Signal<int> onPlaceRow, onPlaceAllRows;

 protected:
  void OnCreated() override;
  void ReadIndex();
  void SetConHeight(float height);

  int cur_idx_in_lst_ = -1;
};

TAVU_ENUM(Enum_Cutscene_Dialogue, Aside, Left, Right);

/// The objects that mark an inactive line of one style.
struct DynamicTxtConState {
  TAVU_REFLECTED_STRUCT(DynamicTxtConState);
  Enum_Cutscene_Dialogue style = Enum_Cutscene_Dialogue::Aside;
  std::vector<Handle<SceneObject>> elements;
};

/// A text row that can type its text out, growing as that wraps.
class UIDynamicTxt : public IDynamicSize {
  TAVU_REFLECTED(UIDynamicTxt);

  void SetTxt(const std::string& text, bool isTyping, Enum_Cutscene_Dialogue style);
  void ResetCon() override;
  /// False if nothing is being typed.
  bool FastTyping();
  void SetConState(Enum_Cutscene_Dialogue style, bool active);

  Handle<gui::Text> txt;
  float fastRate = 10;
  float paddingY = 120, paddingY4Aside = 60;
  std::vector<DynamicTxtConState> inactiveMasks;
  Color activeTxtColor = Color::White(), inactiveTxtColor = Color::White();
  /// Raised with the row's index when typing has ended.
  Signal<int> onUpateTxtConDone;

 protected:
  void OnCreated() override;

 private:
  void Update() override;
  void ResetConSize(float text_height);

  std::string full_text_;
  std::size_t typed_bytes_ = 0;
  bool typing_ = false;
  float interval_ = 0, time_go_ = 0, text_height_ = 0;
  Enum_Cutscene_Dialogue style_ = Enum_Cutscene_Dialogue::Aside;
};

/// A row with preset heights.
class UIDynamicCon : public IDynamicSize {
  TAVU_REFLECTED(UIDynamicCon);

  /// A level that has no preset keeps the height.
  void SetSize(int sizelv);
  void ResetCon() override { onPlaceAllRows.Raise(cur_idx_in_lst_); }

  std::vector<float> sizeLst;
};

/// One side of a chat row. Only `con`, `name` and `content` are needed.
struct ChatBlock {
  TAVU_REFLECTED_STRUCT(ChatBlock);
  Handle<SceneObject> con;
  Handle<gui::Text> name, content, voiceTxt;
  Handle<gui::RectTransform> vip, voice, contentBg, voiceBg;
};

/// A chat row: another player's message, anchored on the left, the player's own on the right, or a system line.
class UIDynamicChatPanel : public IDynamicSize {
  TAVU_REFLECTED(UIDynamicChatPanel);

  void ResetCon() override;

  ChatBlock other, my;
  Handle<gui::Text> SystemTxt;
  /// 1 is a compact line; any other a bubble.
  int ChatMode = 1;
  float TxtAndConOff = 10.5f;
  float NameAndVIPOff = 15, NameAndVoiceBTnOff = 15, NameAndMesOff = 15;
  float VIPAndVoiceBTnOff = 15, VIPAndMesOff = 15, VoiceBTnAndMesOff = 15;
  /// Kept free beyond a compact message.
  float TxtLeft = 60;
  float TxtAndTxtBgOffSetPos = 25, TxtAndTxtBgOffSetHeight = 8, TxtAndTxtBgOffSetWidth = 20;

 private:
  /// `direction` is 1 where the block grows rightwards and -1 where leftwards.
  void LayOutLine(const ChatBlock& block, float direction);
  void LayOutBubble(const ChatBlock& block, float direction);
  void FitMessage(const ChatBlock& block, float widest);
  void LayOutSystem(float padding);
};

}  // namespace tavu
