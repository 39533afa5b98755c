#pragma once

#include <string>
#include <typeinfo>

namespace tavu {

/// A type's name as it is written in the code, for logs and debug displays.
std::string ReadableName(const std::type_info& type);

}  // namespace tavu
