/*
 * Splits addresses and turns form fields into URL-encoded text and back, leaving the parsing and
 * escaping to libcurl. Strings that libcurl allocates are held in `CurlText`, copied out and
 * freed. Failures show in different ways: a bad address gives no `Url`, text that can't be encoded
 * throws, and text that can't be decoded reads as empty.
 */
#include "engine/device/url.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace tavu {
namespace {

using CurlText = std::unique_ptr<char, decltype(&curl_free)>;

std::string PartOf(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return "";
  return CurlText(text, curl_free).get();
}

// The plus signs go first, since percent-decoding can bring in real ones: "a+b%2Bc" becomes "a
// b+c".
std::string DecodeFormText(std::string_view encoded) {
  std::string text(encoded);
  std::ranges::replace(text, '+', ' ');
  return PercentDecode(text);
}

}  // namespace

std::optional<Url> Url::Parse(const std::string& address) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
  // `c_str()` would end at an embedded NUL and drop the rest unnoticed. The flag admits schemes
  // that libcurl can't fetch itself, such as one for sockets.
  if (address.find('\0') != std::string::npos ||
      curl_url_set(url.get(), CURLUPART_URL, address.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return std::nullopt;
  }
  const std::string query = PartOf(url.get(), CURLUPART_QUERY);
  return Url{.scheme = PartOf(url.get(), CURLUPART_SCHEME),
             .host = PartOf(url.get(), CURLUPART_HOST),
             .port = PartOf(url.get(), CURLUPART_PORT),
             .target = PartOf(url.get(), CURLUPART_PATH) + (query.empty() ? "" : "?" + query)};
}

bool IsWebAddress(const std::string& address) {
  const std::optional<Url> url = Url::Parse(address);
  return url && (url->scheme == "http" || url->scheme == "https");
}

// To libcurl a length of 0 means "measure the text", so empty views never reach it.
std::string PercentEncode(std::string_view text) {
  if (text.empty()) return "";
  const CurlText encoded(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
  if (!encoded) throw std::length_error("Text too long for a form");
  return encoded.get();
}

std::string PercentDecode(std::string_view text) {
  if (text.empty()) return "";
  int size = 0;
  const CurlText decoded(curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &size), curl_free);
  return decoded ? std::string(decoded.get(), size) : "";
}

std::string EncodeForm(const FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    // Even an empty field adds "=", so the body is empty only before the first one.
    if (!body.empty()) body += '&';
    body += PercentEncode(name) + '=' + PercentEncode(value);
  }
  return body;
}

FormFields DecodeForm(std::string_view body) {
  FormFields fields;
  while (!body.empty()) {
    const std::string_view field = body.substr(0, body.find('&'));
    // The separator goes with its field, but the last field may have none: of "a=1&b" 4 characters
    // go, then 1, and "b" gets an empty value.
    body.remove_prefix(std::min(field.size() + 1, body.size()));
    const std::string_view name = field.substr(0, field.find('='));
    fields.emplace_back(DecodeFormText(name), DecodeFormText(field.substr(std::min(name.size() + 1, field.size()))));
  }
  return fields;
}

}  // namespace tavu
