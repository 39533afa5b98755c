#pragma once

#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/gui/font.h"
#include "engine/scene/component.h"

namespace tavu {

class Texture;

TAVU_ENUM(LanguageType, None, CHS, CHT, ENG, JPN);

/// Keeps the language setting, and fills the shared texture that lettered sprites are cut from with its art.
class LocalizationManager : public Component {
  TAVU_REFLECTED(LocalizationManager);

  /// The last one started.
  static Handle<LocalizationManager> instance;

  static LanguageType LoadLD();
  void SaveLD(LanguageType language);
  void SetCurrentLanguage(LanguageType language);

  std::string path_chs, path_cht, path_eng, path_jpn;
  /// The short code that requests carry; empty until the language first changes.
  std::string lang_str;
  Ref<Texture> tex_loc;
  /// What `LocalizationFont` gives its text in the traditional-Chinese edition.
  gui::Typeface chsFont = gui::Typeface::Cjk;
  LanguageType lang = LanguageType::CHS;
  /// Whether the up and down keys switch the language.
  bool debug = true;

 private:
  void OnStarted() override;
  void Update() override;
  void LoadArt(const std::string& path);
};

/// Message texts in a chosen language. Panels use `DataParserHelper::getMessage` instead.
class TextManager {
 public:
  static TextManager& Instance();

  /// A missing text reads like "ENG Text:4015".
  std::string GetText(int id) const;
  /// Replaces each "[id]" by its message, and so on for the ids in those messages.
  std::string GetText(std::string_view text) const;

  LanguageType Language = LanguageType::None;

 private:
  std::string Expand(std::string_view text, int depth) const;
};

}  // namespace tavu
