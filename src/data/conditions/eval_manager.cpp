/*
 * Evaluates a formula in double precision, narrows the result to float and writes it as text.
 */
#include "data/conditions/eval_manager.h"

#include "engine/core/formula.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/text.h"

namespace tavu::EvalManager {

std::string DoEval(std::string_view expression, bool point2) {
  const std::optional<double> result = EvaluateFormula(expression);
  if (!result) LogWarning("Malformed formula: {}", expression);
  const auto value = static_cast<float>(result.value_or(0));
  // Cuts towards zero and does not round: 1.239 becomes 123.9, then 123, and is written as 1.23.
  return ToText(point2 ? static_cast<float>(TruncateToInt(value * 100)) / 100 : value);
}

}  // namespace tavu::EvalManager
