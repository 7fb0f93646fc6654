#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gfx/Texture.h"

namespace engine {

// The whole number a picture's sides are divided by so that neither is over maxSide.
int ShrinkFactor(int width, int height, int maxSide);

// Builds a texture from a decoder's rows, delivered top-down, each output pixel the mean
// of a factor x factor box of the input (narrower at the right and top edges), so that a
// large picture never exists in memory at full size.
class RowShrink {
public:
    RowShrink(int width, int height, TextureFormat format, int factor);

    // One row of width pixels in the texture's format; rows after the last are ignored.
    void AddRow(const std::uint8_t* row);
    // The texture, applied; complete once every row has been added.
    std::shared_ptr<Texture> Finish();

private:
    void EmitBox();

    int width_;
    int height_;
    int factor_;
    int channels_;
    int rowsIn_ = 0;
    int rowsInBox_ = 0;
    int rowsOut_ = 0;
    std::vector<std::uint64_t> sums_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
