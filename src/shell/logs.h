#pragma once

#include <string>
#include <string_view>

namespace tavu {

/// The prefixes that tell which layer a log line comes from.
namespace Format {

std::string UI();
std::string Module(std::string_view name);
std::string Util(std::string_view name);
std::string Business(std::string_view author);

}  // namespace Format

/// A log that tags each line with its level and drops those below a threshold.
namespace Logs {

enum class ELogLevel {
  eLogLevelAll = 0,
  eLogLevelDebug = 256,
  eLogLevelInfo = 512,
  eLogLevelWarn = 768,
  eLogLevelError = 1024,
  eLogLevelFatal = 1280,
  eLogLevelOff = 1536,
};

void SetLogLevel(ELogLevel threshold);

void Log_Fatal(std::string_view text);
void Log_Error(std::string_view text);
void Log_Warn(std::string_view text);
void Log_Info(std::string_view text);
void Log_Debug(std::string_view text);

}  // namespace Logs

/// The RGB colour of each level.
enum class Enum_LvColor {
  eLogLevelInfo = 0x92FF00,
  eLogLevelWarn = 0xFFFF00,
  eLogLevelError = 0xFF00B9,
  eLogLevelFatal = 0xFF0000,
  eLogLevelDebug = 0x00ABFF,
};

namespace LvColor {

/// Upper-case hexadecimal, padded to two digits only.
std::string GetColor(Enum_LvColor color);

}  // namespace LvColor
}  // namespace tavu
