#include "engine/core/text.h"
#include "protocol/requests.h"
#include "tools/console/commands/game_command.h"
#include "ui/features/bag/bag_requests.h"

namespace tavu {

void CommandItem::Register(CommandRegistry& registry) {
  registry.Add({"add item", "Add Item to Player.", &AddItem});
  registry.Add({"set equipslot level", "set equipslot", &SetEquipSlotLevel});
  registry.Add({"quick melting", "", [] { UIFeatureBag::QuickMelting(nullptr); }});
}

void CommandItem::AddItem(const ConsoleArguments& arguments) {
  if (arguments.size() == 2) return Protocol_gm::GMAddItem(LenientInt(arguments[0]), LenientInt(arguments[1]));
  if (arguments.size() != 1) return;
  const std::vector<std::string> parts = Split(arguments[0], ',');
  const int id = StrictInt(parts[0]);
  const int amount = parts.size() > 1 ? StrictInt(parts[1]) : 1;
  Protocol_gm::GMAddItem(id, amount);
}

void CommandItem::SetEquipSlotLevel(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  const std::vector<std::string> parts = Split(arguments[0], ',');
  const int level = StrictInt(parts[0]);
  // Without a grade, the one that the level falls in.
  const int grade = parts.size() > 1 ? StrictInt(parts[1]) : level / 10 + 1;
  const int part = parts.size() > 2 ? StrictInt(parts[2]) : 0;
  Protocol_gm::GMSetEquipSlotLevel(level, grade, part);
}

}  // namespace tavu
