#include "platform/render/figure_animation.h"

#include "platform/render/mesh_renderer.h"

namespace engine {

FigureAnimation ReadFigureAnimation(const MeshRenderer& renderer) {
    return {renderer.figureMotion(), renderer.figureTime()};
}

}  // namespace engine
