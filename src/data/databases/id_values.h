/*
 * Plain pairs of an id with a name or number.
 */
#pragma once

#include <string>

namespace tavu {

struct IDAndName {
  int Id = 0;
  std::string Name;
};

template <class T>
struct IDAndNumber {
  int Id = 0;
  T Number{};
};

}  // namespace tavu
