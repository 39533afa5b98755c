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

  static inline Table<float> protocol_avg_cost;
  static inline Table<float> protocol_total_cost;
  static inline Table<int> protocol_total_count;
  static inline Table<float> protocol_cost_max;
  static inline Table<float> storage_avg_cost;
  static inline Table<float> storage_total_cost;
  static inline Table<int> storage_total_count;
  static inline Table<float> storage_cost_max;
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
