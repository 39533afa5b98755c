#pragma once

#include <string>

#include "data/records/record.h"

/// The row types of the server's tables, one struct each, declared by topic in the .def files beside this header:
///
///     RECORD(item_info)      struct item_info : Record {
///       INT(amount, 1)         int amount{1};
///       TEXT(item_arg)         std::string item_arg{};
///     END_RECORD             };
///
/// Type and field names are the wire format, misspellings included. A trailing underscore (`auto_`, `template_`) only
/// avoids a keyword.
namespace tavu {

#define RECORD(Name)           \
  struct Name final : Record { \
    TAVU_REFLECTED(Name);      \
    Name();
#define FIELD(Type, name, ...) Type name{__VA_ARGS__};
#define END_RECORD \
  }                \
  ;
#include "data/records/all.def"

}  // namespace tavu
