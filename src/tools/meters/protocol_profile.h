#pragma once

#include <string>
#include <string_view>

#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"

namespace tavu {

/// Counts and times, per name, the server's requests and the store's updates; the component shows the three largest
/// of each measure at the top left while recording.
class ProtocolProfile : public Component {
  TAVU_REFLECTED(ProtocolProfile);

 public:
  template <class T>
  using Table = OrderedMap<std::string, T>;

  struct Measures {
    Table<float> avg_cost;
    Table<float> total_cost;
    Table<int> total_count;
    Table<float> cost_max;
  };
  static inline Measures protocol;
  static inline Measures storage;
  static inline bool record_protocol_profile = false;
  static inline bool record_storage_profile = false;
  static inline bool show_profile = false;

  /// Times in milliseconds, as the transport and the reply binding pass them.
  static void RecordProtocol(std::string_view protocol_name, float time);
  static void RecordStorage(std::string_view protocol_name, float time);
  static void SortProtocolDict();
  static void SortStorageDict();

  /// The overlay's text.
  static std::string Text();

  void Draw();

 private:
  /// Its presence is the switch: it records while it is enabled.
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace tavu
