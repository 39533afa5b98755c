#pragma once

/// The server can choose a variant presentation of the client, whose assets and sounds carry the suffix "_mj".
namespace tavu::GameManager {

/// Also true until the version record has arrived.
bool IsMajia();
/// Which variant; 0 for none, and until the version record has arrived.
int GetMajiaIndex();

}  // namespace tavu::GameManager
