#pragma once

#include <string>

namespace tavu {

/// What equipment slots, jewel sockets and pet slots share.
struct SlotBase {
  int Id = 0;
  /// The id of its server record.
  int UID = 0;
  std::string Name;
  bool Locked = false;
};

}  // namespace tavu
