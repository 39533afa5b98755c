/*
 * Evaluates arithmetic with one muParser instance per thread, so threads share no parser state;
 * parser errors become nullopt.
 */
#include "engine/core/formula.h"

#include <string>

#include <muParser.h>

namespace tavu {

std::optional<double> EvaluateFormula(std::string_view formula) {
  thread_local mu::Parser parser;
  try {
    parser.SetExpr(std::string(formula));
    return parser.Eval();
  } catch (const mu::ParserError&) {
    return std::nullopt;
  }
}

}  // namespace tavu
