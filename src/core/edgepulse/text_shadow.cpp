#include "core/edgepulse/text_shadow.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace vantrel::edgepulse {

namespace {

std::vector<float> kernelOf(float blur) {
    const int reach = BlurReach(blur);
    const double sigma = blur / 2.0;
    std::vector<float> weights(static_cast<std::size_t>(2 * reach + 1));
    double sum = 0;
    for (int i = -reach; i <= reach; ++i) {
        const double w = std::exp(-(i * i) / (2 * sigma * sigma));
        weights[static_cast<std::size_t>(i + reach)] = static_cast<float>(w);
        sum += w;
    }
    for (float& w : weights)
        w = static_cast<float>(w / sum);
    return weights;
}

// One pass along lines of `length` pixels `stride` apart, `count` lines `step` apart.
void pass(std::vector<std::uint8_t>& mask, const std::vector<float>& kernel, int length, int stride,
          int count, int step) {
    const int reach = static_cast<int>(kernel.size() / 2);
    std::vector<float> line(static_cast<std::size_t>(length));
    for (int l = 0; l < count; ++l) {
        const std::size_t base = static_cast<std::size_t>(l) * static_cast<std::size_t>(step);
        for (int i = 0; i < length; ++i)
            line[static_cast<std::size_t>(i)] = mask[base + static_cast<std::size_t>(i * stride)];
        for (int i = 0; i < length; ++i) {
            float v = 0;
            for (int k = -reach; k <= reach; ++k) {
                const int j = i + k;
                if (j >= 0 && j < length)
                    v += kernel[static_cast<std::size_t>(k + reach)] * line[static_cast<std::size_t>(j)];
            }
            mask[base + static_cast<std::size_t>(i * stride)] =
                static_cast<std::uint8_t>(std::min(255.0f, v + 0.5f));
        }
    }
}

}  // namespace

int BlurReach(float blur) {
    return blur > 0 ? static_cast<int>(std::ceil(3.0f * blur / 2.0f)) : 0;
}

void BlurCoverage(std::vector<std::uint8_t>& mask, int width, int height, float blur) {
    if (!(blur > 0) || width <= 0 || height <= 0 ||
        mask.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return;
    const std::vector<float> kernel = kernelOf(blur);
    pass(mask, kernel, width, 1, height, width);  // across each row
    pass(mask, kernel, height, width, width, 1);  // down each column
}

}  // namespace vantrel::edgepulse
