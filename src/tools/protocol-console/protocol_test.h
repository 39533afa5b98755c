#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tavu {

/// One button for every server operation, in the console's own order (families in another order than the operation
/// table's), each sending its operation once with placeholder values. It never looks at the replies.
class ProtocolTest : public Component {
  TAVU_REFLECTED(ProtocolTest);

 public:
  struct Row {
    std::string label;
    /// Every argument in wire order: 0 or empty unless the row names another value.
    std::vector<std::string> values;
    /// The argument that takes the deployment's test password when sent; -1 for none.
    int password = -1;
  };
  /// The rows as the console draws them, top to bottom.
  static const std::vector<Row>& Rows();
  /// Sends the row's operation with its values.
  static void Press(const Row& row);

  Vec2 scrollPosition{0, 0};
  /// The row that the next button takes; each pass ends it at the number of rows.
  int button_line = 0;

  /// Draws the rows in this frame's immediate pass.
  void Draw();

 private:
  void OnEnabled() override;
  void OnDisabled() override;
};

/// Draws every enabled protocol console in the immediate pass.
void RegisterProtocolConsoles();

}  // namespace tavu
