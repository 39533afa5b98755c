/*
 * Turns a page, fetched over HTTP or read from the data folder, into plain text. `Load` notes the
 * address and starts a request for anything but a local file; `Update` later picks up the result,
 * runs it through `PageText` and calls back. A present `request_` marks a web page, an absent one
 * a local file, and `loading_` lets each load report at most once.
 */
#include "engine/device/web_view.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/device/files.h"

namespace tavu {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kFileScheme = "file://";
constexpr std::array kHiddenTags = {"head"sv, "script"sv, "style"sv};
constexpr std::array kBlockTags = {"p"sv,  "br"sv, "div"sv, "li"sv, "tr"sv, "h1"sv,
                                   "h2"sv, "h3"sv, "h4"sv,  "h5"sv, "h6"sv, "hr"sv};
constexpr std::array<std::pair<std::string_view, char>, 6> kEntities = {
    {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}, {"&nbsp;", ' '}}};

std::optional<std::string> ReadLocalPage(std::string_view url) {
  const files::Path page = PercentDecode(url.substr(kFileScheme.size()));
  const files::Path folder = files::DataFolder();
  const auto file = files::SafeJoin(folder, page.lexically_relative(folder).string());
  return file ? files::Read(*file) : std::nullopt;
}

/// "/p" for "</P>".
std::string TagName(std::string_view tag) {
  // The search starts at 2 to step over the slash of a closing tag: "</P>" finds '>' at 3 and
  // keeps the two characters "/P".
  std::string name(tag.substr(1, tag.find_first_of(" \t\r\n/>", 2) - 1));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// A run of whitespace shrinks to one space, and none is kept at the start of the text or of a
// line.
void AppendCharacter(std::string& text, char c) {
  if (std::isspace(static_cast<unsigned char>(c)) == 0) {
    text += c;
  } else if (!text.empty() && text.back() != ' ' && text.back() != '\n') {
    text += ' ';
  }
}

void EndLine(std::string& text) {
  if (text.ends_with(' ')) text.pop_back();
  if (!text.empty() && text.back() != '\n') text += '\n';
}

}  // namespace

void TextWebView::Load(const std::string& url) {
  address_ = url;
  text_.clear();
  loading_ = true;
  request_.reset();
  // A local file waits for `Update` too, so that no callback runs inside `Load`.
  if (!url.starts_with(kFileScheme)) request_ = HttpRequest::Get(url);
}

void TextWebView::Update() {
  if (!loading_ || (request_ && !request_->IsDone())) return;
  loading_ = false;
  const std::optional<std::string> html = request_ ? request_->Body() : ReadLocalPage(address_);
  const std::string error = request_ ? request_->Error() : html ? "" : "Cannot read " + address_;
  // Dropped before the callbacks, since one of them may call `Load` and start a new request.
  request_.reset();
  if (!error.empty()) {
    if (options_.on_error) options_.on_error(error);
    return;
  }
  text_ = PageText(*html);
  if (options_.on_loaded) options_.on_loaded(address_);
}

std::string PageText(std::string_view html) {
  std::string text;
  std::string hidden_until;
  while (!html.empty()) {
    size_t used = 1;
    // Inside a hidden element only closing tags are looked at, so a '<' in a script's comparison
    // is skipped like any character.
    if (html.front() == '<' && (hidden_until.empty() || html.starts_with("</"))) {
      // Without a '>' the rest of the page counts as the tag.
      used = std::min(html.find('>'), html.size() - 1) + 1;
      const std::string name = TagName(html.substr(0, used));
      if (name == hidden_until) {
        hidden_until.clear();
      } else if (std::ranges::count(kHiddenTags, name) > 0) {
        hidden_until = "/" + name;
      } else if (std::ranges::count(kBlockTags, name.substr(name.starts_with('/') ? 1 : 0)) > 0) {
        EndLine(text);
      }
    } else if (hidden_until.empty()) {
      const auto entity =
          std::ranges::find_if(kEntities, [&](const auto& known) { return html.starts_with(known.first); });
      // The entity is consumed whole and its result isn't scanned again: "&amp;lt;" gives the text
      // "&lt;", not '<'.
      if (entity != kEntities.end()) used = entity->first.size();
      AppendCharacter(text, entity != kEntities.end() ? entity->second : html.front());
    }
    html.remove_prefix(used);
  }
  EndLine(text);
  if (!text.empty()) text.pop_back();
  return text;
}

}  // namespace tavu
