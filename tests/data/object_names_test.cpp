#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <gmock/gmock.h>

namespace tavu {
namespace {

namespace fs = std::filesystem;

/// Looked up by code that copes without them, and placed by nothing in the sample game: the battle's own gold
/// counter, which only the pooled coins of a scene-driven gold spawner count up.
const std::set<std::string, std::less<>> kPlacedByNoSample = {"Gold"};

std::string Read(const fs::path& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

int LineAt(const std::string& text, std::ptrdiff_t at) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

/// The end of the braced body that opens at `open`.
std::size_t BodyEnd(const std::string& text, std::size_t open) {
  int depth = 0;
  for (std::size_t at = open; at < text.size(); ++at) {
    if (text[at] == '{') ++depth;
    if (text[at] == '}' && --depth == 0) return at;
  }
  return text.size();
}

/// The string literals in [begin, end), each with "file:line" of where it stands.
void Literals(const std::string& text, std::size_t begin, std::size_t end, const std::string& file,
              std::multimap<std::string, std::string>& names) {
  static const std::regex literal(R"re("([^"\\]+)")re");
  for (auto match = std::sregex_iterator(text.begin() + begin, text.begin() + end, literal);
       match != std::sregex_iterator(); ++match) {
    names.emplace((*match)[1], file + ":" + std::to_string(LineAt(text, begin + match->position())));
  }
}

/// Every name the code hands to `World::Find`: as a literal, as the literals a helper returns
/// (`World::Find(IconName(type))`), or through a helper's parameter, as its callers' literals.
std::multimap<std::string, std::string> NamesLookedUp() {
  static const std::regex find(R"(World::Find\((?:("[^"]*")|(\w+)\(|(\w+)\)))");
  std::multimap<std::string, std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(fs::current_path() / "src")) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    const std::string text = Read(entry.path());
    const std::string file = fs::relative(entry.path(), fs::current_path()).string();
    for (auto match = std::sregex_iterator(text.begin(), text.end(), find); match != std::sregex_iterator(); ++match) {
      const auto at = static_cast<std::size_t>(match->position());
      if ((*match)[1].matched) {
        Literals(text, at, at + match->length(), file, names);
        continue;
      }
      // The helper's definition, or the definition whose parameter the lookup is given, before the lookup.
      const std::string word = (*match)[2].matched ? (*match)[2] : (*match)[3];
      const std::regex definition((*match)[2].matched ? R"(\b)" + word + R"(\([^(){};]*\)\s*\{)"
                                                      : R"(\b(?!if\b|for\b|while\b|switch\b)(\w+)\([^(){};]*\b)" +
                                                            word + R"(\b[^(){};]*\)\s*\{)");
      std::smatch defined;
      for (auto def = std::sregex_iterator(text.begin(), text.begin() + at, definition); def != std::sregex_iterator();
           ++def) {
        defined = *def;
      }
      if (defined.empty()) {
        ADD_FAILURE() << file << ":" << LineAt(text, at) << ": where does `" << word << "` come from?";
        continue;
      }
      const auto open = static_cast<std::size_t>(defined.position() + defined.length() - 1);
      if ((*match)[2].matched) {
        Literals(text, open, BodyEnd(text, open), file, names);
        continue;
      }
      const std::regex call(R"(\b)" + defined.str(1) + R"(\(([^;{]*)\);)");
      for (auto use = std::sregex_iterator(text.begin(), text.end(), call); use != std::sregex_iterator(); ++use) {
        const auto begin = static_cast<std::size_t>(use->position());
        Literals(text, begin, begin + use->length(), file, names);
      }
    }
  }
  return names;
}

/// The names that templates, prefabs and scenes give their objects, generated ones included.
std::set<std::string, std::less<>> NamesPlaced() {
  static const std::regex named(R"re(\bname="([^"]+)")re");
  std::set<std::string, std::less<>> names;
  for (const auto& entry : fs::recursive_directory_iterator(fs::current_path() / "content")) {
    if (entry.path().extension() != ".xml" && entry.path().extension() != ".py") continue;
    const std::string text = Read(entry.path());
    for (auto match = std::sregex_iterator(text.begin(), text.end(), named); match != std::sregex_iterator(); ++match) {
      names.insert((*match)[1]);
    }
  }
  return names;
}

TEST(ObjectNames, EveryObjectTheCodeFindsByNameIsPlacedByTheContent) {
  const std::multimap<std::string, std::string> wanted = NamesLookedUp();
  // The effect spawners' targets and the spawners themselves, at least.
  for (const char* name : {"CoinTargetPoint", "DiamondTargetPoint", "Img_Avatar", "GoldEffect", "ExpEffect"}) {
    EXPECT_TRUE(wanted.contains(name)) << "the scan misses the lookup of " << name;
  }
  const std::set<std::string, std::less<>> placed = NamesPlaced();
  for (const auto& [name, where] : wanted) {
    if (kPlacedByNoSample.contains(name)) {
      EXPECT_FALSE(placed.contains(name)) << name << " is placed now: take it off the list";
    } else {
      EXPECT_TRUE(placed.contains(name)) << where << " looks for an object named \"" << name
                                         << "\", which no template, prefab or scene places";
    }
  }
}

}  // namespace
}  // namespace tavu
