// The bracketing core: every full bracketing of up to twenty equal factors,
// one at a time in a fixed order (bracketing_order.h); its reduction,
// innermost groups first, into the triangles of a convex polygon
// (reduction.h); the triangulation it names and the flip of a diagonal
// (flips.h, chord_set.h); the flips between the bracketings of one size
// (flip_graph.h) and their classes under the polygon's symmetries
// (symmetry_classes.h); the other Catalan families (families.h); the
// order of the upward rewrites (tamari_order.h); the flip distance and a
// shortest path (flip_distance.h).
//
// The core neither prints nor draws and never allocates. Results reach the
// caller as values or through notifications: any callable, taken by template
// so that a notification costs no indirection.
#ifndef BRACKET_CORE_BRACKET_CORE_H
#define BRACKET_CORE_BRACKET_CORE_H

#include "bracketing_order.h"
#include "chord_set.h"
#include "families.h"
#include "flip_distance.h"
#include "flip_graph.h"
#include "flips.h"
#include "reduction.h"
#include "symmetry_classes.h"
#include "tamari_order.h"

#endif
