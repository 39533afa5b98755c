#pragma once

namespace tavu {

class UIHandler;

/// The raid records, their details and revenge.
void RegisterPlunderRecord(UIHandler& handlers);

}  // namespace tavu
