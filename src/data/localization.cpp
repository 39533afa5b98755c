/*
 * Keeps the player's language and looks up texts in it. LocalizationManager restores the saved
 * language at start, and each change goes through SetCurrentLanguage, which saves it and repaints
 * one shared texture with that language's art. TextManager finds messages by id in the prototype
 * store and replaces ids in square brackets with their messages, which may contain further ids.
 */
#include "data/localization.h"

#include <algorithm>
#include <array>

#include "data/local_data.h"
#include "data/prototype_storage.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/platform/input.h"
#include "engine/render/texture.h"

namespace tavu {
namespace {

constexpr std::string_view kLanguageKey = "lang";
// Ends the expansion of a message that contains its own id.
constexpr int kDeepestMessageNesting = 4;

// Ties a language to the code saved on the device and to the component's member that holds its art
// path.
struct LanguageRow {
  LanguageType type;
  std::string_view code;
  std::string LocalizationManager::* art;
};

constexpr std::array<LanguageRow, 4> kLanguages{{{LanguageType::CHS, "chs", &LocalizationManager::path_chs},
                                                 {LanguageType::CHT, "cht", &LocalizationManager::path_cht},
                                                 {LanguageType::ENG, "eng", &LocalizationManager::path_eng},
                                                 {LanguageType::JPN, "jpn", &LocalizationManager::path_jpn}}};

const LanguageRow* FindLanguage(LanguageType type) {
  const auto found = std::ranges::find(kLanguages, type, &LanguageRow::type);
  return found == kLanguages.end() ? nullptr : &*found;
}

}  // namespace

TAVU_REFLECT(LocalizationManager, Component, path_chs, path_cht, path_eng, path_jpn, tex_loc, chsFont, lang, debug);

constinit Handle<LocalizationManager> LocalizationManager::instance;

// An absent or unknown code falls back to CHS.
LanguageType LocalizationManager::LoadLD() {
  const auto found = std::ranges::find(kLanguages, LD::GetString(kLanguageKey), &LanguageRow::code);
  return found == kLanguages.end() ? LanguageType::CHS : found->type;
}

void LocalizationManager::SaveLD(LanguageType language) {
  lang = language;
  if (const LanguageRow* row = FindLanguage(language)) lang_str = row->code;
  LD::Set(kLanguageKey, lang_str);
}

void LocalizationManager::SetCurrentLanguage(LanguageType language) {
  // Nothing is repainted when the language is already current, so at start the shared texture must
  // already show the art of the initial lang.
  if (language == lang) return;
  SaveLD(language);
  if (const LanguageRow* row = FindLanguage(language)) LoadArt(this->*row->art);
  LogInfo("Lang = {}", EnumName(language));
}

void LocalizationManager::LoadArt(const std::string& path) {
  if (!tex_loc) return;
  const Ref<Texture> art = Assets::Load<Texture>(path);
  // The pixels are copied into the existing texture, so whatever draws with it changes without
  // being reassigned. That needs equal sizes; otherwise the old art stays.
  if (!art || art->Width() != tex_loc->Width() || art->Height() != tex_loc->Height()) {
    LogError("Language art \"{}\" is missing or not the size of the shared texture", path);
    return;
  }
  tex_loc->SetPixels(art->Pixels());
}

void LocalizationManager::OnStarted() {
  instance = this;
  SetCurrentLanguage(LoadLD());
}

void LocalizationManager::Update() {
  if (!debug) return;
  const int count = static_cast<int>(kLanguages.size());
  int candidate = static_cast<int>(lang);
  // Steps through the values 1 to 4 and wraps: Down from 4 gives 5 and then 1, Up from 1 gives 0
  // and then 4. Without a key press the candidate equals lang, and the call below returns at once.
  if (input::KeyPressed(Key::Down) && ++candidate > count) candidate = 1;
  if (input::KeyPressed(Key::Up) && --candidate < 1) candidate = count;
  SetCurrentLanguage(static_cast<LanguageType>(candidate));
}

TextManager& TextManager::Instance() {
  static TextManager manager;
  return manager;
}

std::string TextManager::GetText(int id) const {
  if (const Ref<message_config> row = PrototypeStorage::Instance().dict_message_config.Get(id)) {
    // Languages other than JPN and ENG, CHT included, read the chs column. An empty text falls
    // through to the placeholder, which shows the language and the id.
    const std::string& text =
        Language == LanguageType::JPN ? row->jpn : (Language == LanguageType::ENG ? row->eng : row->chs);
    if (!text.empty()) return text;
  }
  return EnumName(Language) + " Text:" + ToText(id);
}

std::string TextManager::GetText(std::string_view text) const { return Expand(text, 0); }

std::string TextManager::Expand(std::string_view text, int depth) const {
  // At the limit the text is returned with its brackets unexpanded, so a message that names itself
  // still ends.
  if (depth == kDeepestMessageNesting) return std::string(text);
  std::string expanded;
  while (!text.empty()) {
    // In "[12] x" the first non-digit after the bracket is at 3, so the id is the two characters
    // from 1. "[]" stops at 1 and an unclosed "[12" finds no end; both are copied as they stand.
    const std::size_t close = text.starts_with('[') ? text.find_first_not_of("0123456789", 1) : 0;
    if (close > 1 && close < text.size() && text[close] == ']') {
      expanded += Expand(GetText(ParseInt(text.substr(1, close - 1))), depth + 1);
      text.remove_prefix(close + 1);
    } else {
      // Copying byte by byte keeps UTF-8 intact, since no byte of a multi-byte character equals a
      // bracket or digit.
      expanded += text.front();
      text.remove_prefix(1);
    }
  }
  return expanded;
}

}  // namespace tavu
