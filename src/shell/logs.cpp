/*
 * Builds log prefixes and writes tagged lines through the engine's log, after a threshold check of
 * its own.
 */
#include "shell/logs.h"

#include "engine/core/log.h"

namespace tavu {
namespace {

using enum Logs::ELogLevel;

Logs::ELogLevel logThreshold = eLogLevelDebug;

void Write(Logs::ELogLevel level, LogSeverity severity, std::string_view tag, std::string_view text) {
  // A level equal to the threshold passes: Warn (768) lets through 768, 1024 and 1280 but drops
  // Info at 512. Off (1536) is above them all.
  if (logThreshold <= level) WriteLog(severity, fmt::format("{}{}", tag, text));
}

}  // namespace

std::string Format::UI() { return "====== TavuUI-UN ===> "; }

std::string Format::Module(std::string_view name) { return fmt::format("====== TavuUN / Module / {} ===> ", name); }

std::string Format::Util(std::string_view name) {
  // An empty name leaves out its separator too, giving "====== TavuUN / Util ===> ".
  return fmt::format("====== TavuUN / Util{}{} ===> ", name.empty() ? "" : " / ", name);
}

std::string Format::Business(std::string_view author) { return fmt::format("====== {0} ===> ", author); }

void Logs::SetLogLevel(ELogLevel threshold) { logThreshold = threshold; }

void Logs::Log_Fatal(std::string_view text) { Write(eLogLevelFatal, LogSeverity::Error, "[Fatal]", text); }

void Logs::Log_Error(std::string_view text) { Write(eLogLevelError, LogSeverity::Error, "[Error]", text); }

void Logs::Log_Warn(std::string_view text) { Write(eLogLevelWarn, LogSeverity::Warning, "[Warn ]", text); }

void Logs::Log_Info(std::string_view text) { Write(eLogLevelInfo, LogSeverity::Info, "[Info ]", text); }

// Shares its severity with Log_Info, so only the tag tells the two apart in the output.
void Logs::Log_Debug(std::string_view text) { Write(eLogLevelDebug, LogSeverity::Info, "[Debug]", text); }

// Leading zeros beyond two digits are not written: 0x00ABFF gives "ABFF", while 0x92FF00 gives
// "92FF00".
std::string LvColor::GetColor(Enum_LvColor color) { return fmt::format("{:02X}", static_cast<int>(color)); }

}  // namespace tavu
