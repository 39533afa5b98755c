/*
 * Demangles a type's name and strips the project and anonymous namespaces wherever they occur,
 * template arguments included.
 */
#include "engine/core/type_name.h"

#include <boost/core/demangle.hpp>

#include "engine/core/text.h"

namespace tavu {

std::string ReadableName(const std::type_info& type) {
  return Replace(Replace(boost::core::demangle(type.name()), "tavu::", ""), "(anonymous namespace)::", "");
}

}  // namespace tavu
