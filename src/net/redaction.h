#pragma once

#include <string>
#include <string_view>

#include "data/wire/operation_table.h"

/// Keeps passwords and tokens out of logs and bug reports.
namespace tavu {

inline constexpr std::string_view kRedacted = "***";

/// " name=value," for each argument.
std::string RedactedArguments(const RequestParameters& parameters);

/// Hides the secret members of JSON text, also where it is damaged or nested in strings.
std::string RedactedReply(std::string_view text);

}  // namespace tavu
