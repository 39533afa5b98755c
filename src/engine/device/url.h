#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavu {

struct Url {
  std::string scheme;  ///< Lower case.
  std::string host;
  std::string port;    ///< Empty for the scheme's usual one.
  std::string target;  ///< Path and query.

  static std::optional<Url> Parse(const std::string& address);
};

/// True for a well-formed http or https address: the only kind that is fetched or opened.
bool IsWebAddress(const std::string& address);

std::string PercentEncode(std::string_view text);
std::string PercentDecode(std::string_view text);

/// The fields of a URL-encoded form, in order.
using FormFields = std::vector<std::pair<std::string, std::string>>;

std::string EncodeForm(const FormFields& fields);
FormFields DecodeForm(std::string_view body);

}  // namespace tavu
