// Coarser forms of a model's drawn form, for when it is drawn small. The bodies stand a few
// pixels wide on the screen, but each of their faces costs the software renderer its vertex
// work and its triangle setup whatever its size: the Moon's 5,040 triangles in a disc 15
// pixels across cost more than every line of the sky. A form whose detail is at most a
// couple of pixels looks the same at that size. Pure computation, no window.
#pragma once
#include <vector>

#include "platform/formats/model_geometry.h"

// How many target pixels a cell of a coarser form may span on the screen.
constexpr double kCoarseCellPxAtMost = 2.0;

struct ModelCoarseForm {
    // The form serves while the model's bounding sphere (about its origin) is at most this
    // many target pixels in radius on the screen.
    double radiusPxAtMost;
    ModelGeometry geometry;
};

// The distance of the model's farthest vertex from its origin; 0 for an empty model.
double modelRadius(const ModelGeometry& geometry);

// Vertex clustering (Rossignac and Borrel 1993): the vertices fall into cubic cells of side
// `cellWorld`, centred on the origin; each cell's vertices move to their mean place; a
// triangle with two corners in one cell is dropped, and one repeated by the move is kept
// once. Corners of one cell keep apart by their image position (cells of a quarter of the
// image each way), so that the seam of a wrapped image does not smear across a face; they
// share the place, so no crack opens between them. Normals are the mean of those merged.
void buildCoarseModelGeometry(const ModelGeometry& fine, double cellWorld, ModelGeometry& coarse);

// Forms with cells of an eighth, a quarter and a half of the radius, finest first, each kept
// only where it has at most two thirds of the triangles of the finer form before it and
// keeps the area of each material within a fifth: a part thinner than a cell, such as a
// planet's ring, is torn by the clustering, and the forms stop before the one that tears it.
void buildModelCoarseForms(const ModelGeometry& fine, std::vector<ModelCoarseForm>& forms);
