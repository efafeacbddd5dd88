#include "platform/render/mesh_renderer.h"

#include "platform/core/world.h"
#include "platform/data/reflect.h"
#include "platform/render/render_registry.h"

namespace engine {

const AssetRef<Material>& MeshRenderer::sharedMaterial() const {
    static const AssetRef<Material> none;
    return sharedMaterials_.empty() ? none : sharedMaterials_.front();
}

void MeshRenderer::setSharedMaterial(AssetRef<Material> material) {
    if (sharedMaterials_.empty())
        sharedMaterials_.push_back(std::move(material));
    else
        sharedMaterials_.front() = std::move(material);
}

Color MeshRenderer::drawnColor() const {
    Color c;
    if (!overrides_.isEmpty() && overrides_.TryGetColor(Material::kMainColor, c)) return c;
    const Material* m = drawnMaterial();
    return m ? m->color : Color::White();
}

void MeshRenderer::OnEnable() {
    RenderRegistry::of(world()).meshRenderers.add(this);
}
void MeshRenderer::OnDisable() {
    RenderRegistry::of(world()).meshRenderers.remove(this);
}
bool MeshRenderer::ResetForReuse() {
    if (listSlot_ >= 0) return false;  // still drawn: not disabled
    figureMotion_ = FigureMotion::Idle;
    figureTime_ = 0.f;
    warnedEmptySlot_ = false;
    animator_ = nullptr;
    animatorLookupComponents_ = static_cast<size_t>(-1);
    overrides_.Clear();
    return true;
}
MeshRenderer::MeshRenderer() {
    if (World* world = World::currentOrNull()) RenderRegistry::of(*world).meshRenderers.created();
}
MeshRenderer::~MeshRenderer() {
    if (listSlot_ >= 0) RenderRegistry::of(world()).meshRenderers.remove(this);
    if (World* world = World::currentOrNull()) RenderRegistry::of(*world).meshRenderers.destroyed();
}

void MeshRenderer::Declare(TypeBuilder<MeshRenderer>& type) {
    type.name("MeshRenderer").FIELD(mesh).FIELD_AS(sharedMaterials_, "sharedMaterials");
}

}  // namespace engine
