#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Reads one-line commands, "Name(a,b) To %x%" or "Name a,b To %x%", and keeps the variables that they and condition
/// expressions refer to as "%name%".
namespace tavu::AutomationCommandHelper {

std::string parseCommandBody(std::string_view command);
std::vector<std::string> parseCommandArgs(std::string_view command);
/// Stores the name of the command's output variable in `to_parameter`, if it has one.
bool setCommandOutput(std::string_view command, std::string& to_parameter);

std::string replaceString(std::string_view text);
/// A system key's value, else the variable's, else "".
std::string getString(std::string_view key);
int getInt(std::string_view key);
float getFloat(std::string_view key);
/// Answers "my_character_id", "my_guild_id", "rand[a~b]", "rand_float[a~b]" and short keys; "" for anything else.
std::string getSystemKey(std::string_view key);
void setString(std::string_view key, std::string_view value);
void reset();

/// The result of one operation such as "12+5"; for anything else, the operands joined by ",".
std::string parseBasicMath(std::string_view text);

}  // namespace tavu::AutomationCommandHelper
