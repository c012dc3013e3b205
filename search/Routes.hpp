// Which search answers each question, and the settings that every route
// refuses alike.
#pragma once

#include "framework/Settings.hpp"

namespace AF {

enum class Route {
  // The constraint model of the semantics and its search routine: listings,
  // the graded semantics, grounded, and the questions that propagation
  // answers at once.
  CONSTRAINTS,
  // The clause-learning searches over the labelling clauses of the
  // framework, whatever the thread count.
  CLAUSES
};

// How a question is answered: its route and, on the clause route, the name
// its header prints and whether the header comes before the argument is
// looked up (the header and the order that the constraint routines print).
struct QuestionRoute {
  Route route;
  const char* name;
  bool headerFirst;
};

// The route of a question: the semantics code and the task.
QuestionRoute routeOf(int code, int task);

// Refuses, with the constraint library's exception, the settings that no
// search of the question could take (those its branching would throw on),
// whether or not the route posts a branching.
void checkSettings(const Settings& settings);

}  // namespace AF
