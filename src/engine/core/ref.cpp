/*
 * Builds the message and throws, keeping string code out of the accessors.
 */
#include "engine/core/ref.h"

#include <string>

namespace tavu {

void ThrowEmptyAccess(const char* where) { throw EmptyAccess(std::string("Empty reference in ") + where); }

}  // namespace tavu
