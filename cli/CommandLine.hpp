// Conversion of the command line's names into the settings' codes.
#pragma once

#include <iostream>
#include <string>

#include "framework/Globals.hpp"
#include "framework/Settings.hpp"

// Turns the names typed for semantics, semirings and heuristics into the integer codes that the
// settings carry, which parseArguments fills from argv. The semiring has to be converted first,
// because it decides between the classical and the graded code of a semantics. An unknown name
// gives a sentinel code, not an exception; only semanticCode prints its own refusal, so the caller
// reports the others.
bool parseArguments(int argc, char** argv, AF::Settings& settings);

namespace AF {

// Writes its refusal line and returns 0 for a name it refuses.
inline int semanticCode(std::string name, int semiring) {
  const bool graded = semiring != SEMIRING_DUNG;
  // Passes the code through for the Dung semiring and refuses it for the rest: ideal with fuzzy
  // gives EXT_NONE, while preferred with fuzzy becomes EXT_ALPHA_PREFERRED.
  auto classicalOnly = [graded](int code, const char* refusal) {
    if (!graded) return code;
    std::cerr << refusal << std::endl;
    return static_cast<int>(EXT_NONE);
  };
  if (name == "conflictfree" || name == "conflict-free" || name == "conflict_free")
    return graded ? EXT_ALPHA_CONFLICTFREE : EXT_CONFLICTFREE;
  if (name == "admissible") return graded ? EXT_ALPHA_ADMISSIBLE : EXT_ADMISSIBLE;
  if (name == "preferred") return graded ? EXT_ALPHA_PREFERRED : EXT_PREFERRED;
  if (name == "stable") return graded ? EXT_ALPHA_STABLE : EXT_STABLE;
  if (name == "complete") return graded ? EXT_ALPHA_COMPLETE : EXT_COMPLETE;
  if (name == "grounded") return graded ? EXT_ALPHA_GROUNDED : EXT_GROUNDED;
  if (name == "semistable" || name == "semi_stable" || name == "semi-stable")
    return classicalOnly(EXT_SEMISTABLE, "Semistable semantic is available only for DUNG");
  if (name == "ideal") return classicalOnly(EXT_IDEAL, "Ideal semantic is available only for DUNG");
  if (name == "stage") return classicalOnly(EXT_STAGE, "Stage semantic is available only for DUNG");
  if (name == "eager") return classicalOnly(EXT_EAGER, "Eager semantic is available only for DUNG");
  std::cerr << "Invalid semantic" << std::endl;
  return EXT_NONE;
}

inline int semiringCode(std::string name) {
  // Works on the by-value copy, so fuzzy, Fuzzy and FUZZY all match; the other converters compare
  // case exactly.
  Globals::toUpper(name);
  if (name == "DUNG") return SEMIRING_DUNG;
  if (name == "FUZZY") return SEMIRING_FUZZY;
  if (name == "WEIGHTED") return SEMIRING_WEIGHTED;
  return SEMIRING_INVALID;
}

inline int varHeuristicCode(std::string name) {
  static const struct {
    const char* name;
    int code;
  } table[] = {{"afc_max", VAR_AFC_MAX},       {"afc_min", VAR_AFC_MIN},       {"chb_max", VAR_CHB_MAX},
               {"chb_min", VAR_CHB_MIN},       {"action_max", VAR_ACTION_MAX}, {"action_min", VAR_ACTION_MIN},
               {"degree_max", VAR_DEGREE_MAX}, {"degree_min", VAR_DEGREE_MIN}, {"random", VAR_RANDOM}};
  for (const auto& row : table)
    if (name == row.name) return row.code;
  return VAR_UNKNOWN;
}

// The name random gives VAL_RANDOM here and VAR_RANDOM in varHeuristicCode, so the two options
// cannot share one table.
inline int valHeuristicCode(std::string name) {
  if (name == "val_max") return VAL_MAX;
  if (name == "val_min") return VAL_MIN;
  if (name == "random") return VAL_RANDOM;
  return VAL_UNKNOWN;
}

}  // namespace AF
