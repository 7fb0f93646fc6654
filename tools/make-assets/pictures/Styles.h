#pragma once

#include "tools/make-assets/pictures/Canvas.h"

// One painter per picture style; variant picks the scene, palette and seed.
namespace art {

void PaintLandscape(Canvas& canvas, int variant);
void PaintStainedGlass(Canvas& canvas, int variant);
void PaintMandala(Canvas& canvas, int variant);
void PaintFractal(Canvas& canvas, int variant);
void PaintMosaic(Canvas& canvas, int variant);
void PaintSkyline(Canvas& canvas, int variant);
void PaintGeometric(Canvas& canvas, int variant);
void PaintFlowers(Canvas& canvas, int variant);
void PaintSpace(Canvas& canvas, int variant);
void PaintLowPoly(Canvas& canvas, int variant);

}  // namespace art
