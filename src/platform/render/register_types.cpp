#include "platform/render/register_types.h"

#include "platform/data/reflect.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/text_label.h"

namespace engine {

void RegisterRenderTypes() {
    TypeRegistry& r = TypeRegistry::get();

    r.enumeration<ShaderKind>("ShaderKind", {{"Lit", ShaderKind::Lit},
                                             {"Unlit", ShaderKind::Unlit},
                                             {"SkyGradient", ShaderKind::SkyGradient},
                                             {"Road", ShaderKind::Road}});
    r.enumeration<MeshKind>("MeshKind", {{"Box", MeshKind::Box},
                                         {"Sphere", MeshKind::Sphere},
                                         {"Capsule", MeshKind::Capsule},
                                         {"Cylinder", MeshKind::Cylinder},
                                         {"Plane", MeshKind::Plane},
                                         {"Figure", MeshKind::Figure}});
    r.enumeration<DepthTextureMode>("DepthTextureMode", {{"None", DepthTextureMode::None},
                                                         {"Depth", DepthTextureMode::Depth},
                                                         {"DepthNormals", DepthTextureMode::DepthNormals}});
    r.enumeration<CameraClearFlags>("CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox},
                                                         {"SolidColor", CameraClearFlags::SolidColor}});
    r.enumeration<LightType>("LightType", {{"Directional", LightType::Directional}});
    r.enumeration<AmbientMode>("AmbientMode",
                               {{"Trilight", AmbientMode::Trilight}, {"Flat", AmbientMode::Flat}});
    r.enumeration<FogMode>("FogMode", {{"Linear", FogMode::Linear},
                                       {"Exponential", FogMode::Exponential},
                                       {"ExponentialSquared", FogMode::ExponentialSquared}});
    r.enumeration<ParticleShape>("ParticleShape",
                                 {{"Sphere", ParticleShape::Sphere}, {"Cone", ParticleShape::Cone}});
    r.enumeration<ParticleStopAction>("ParticleStopAction", {{"None", ParticleStopAction::None},
                                                             {"Disable", ParticleStopAction::Disable},
                                                             {"Destroy", ParticleStopAction::Destroy}});

    r.record<MaterialColor>("MaterialColor")
        .field<&MaterialColor::name>("name")
        .field<&MaterialColor::value>("value");
    r.asset<Material>("Material")
        .field<&Material::color>("color")
        .field<&Material::shader>("shader")
        .field<&Material::colors>("colors");

    r.record<RenderSettings>("RenderSettings")
        .field<&RenderSettings::ambientMode>("ambientMode")
        .field<&RenderSettings::ambientSkyColor>("ambientSkyColor")
        .field<&RenderSettings::ambientEquatorColor>("ambientEquatorColor")
        .field<&RenderSettings::ambientGroundColor>("ambientGroundColor")
        .field<&RenderSettings::fog>("fog")
        .field<&RenderSettings::fogMode>("fogMode")
        .field<&RenderSettings::fogColor>("fogColor")
        .field<&RenderSettings::fogStartDistance>("fogStartDistance")
        .field<&RenderSettings::fogEndDistance>("fogEndDistance")
        .field<&RenderSettings::fogDensity>("fogDensity")
        .field<&RenderSettings::skybox>("skybox");

    r.component<Camera>("Camera")
        .field<&Camera::fieldOfView>("fieldOfView")
        .field<&Camera::nearClipPlane>("nearClipPlane")
        .field<&Camera::farClipPlane>("farClipPlane")
        .field<&Camera::depthTextureMode>("depthTextureMode")
        .field<&Camera::clearFlags>("clearFlags")
        .field<&Camera::backgroundColor>("backgroundColor");

    r.component<Light>("Light")
        .field<&Light::type>("type")
        .field<&Light::color>("color")
        .field<&Light::intensity>("intensity");

    r.component<MeshRenderer>("MeshRenderer")
        .field<&MeshRenderer::mesh>("mesh")
        .field<&MeshRenderer::sharedMaterials_>("sharedMaterials");

    r.component<ParticleSystem>("ParticleSystem")
        .field<&ParticleSystem::looping>("looping")
        .field<&ParticleSystem::playOnAwake>("playOnAwake")
        .field<&ParticleSystem::duration>("duration")
        .field<&ParticleSystem::burstCount>("burstCount")
        .field<&ParticleSystem::maxParticles>("maxParticles")
        .field<&ParticleSystem::startLifetime>("startLifetime")
        .field<&ParticleSystem::startSpeed>("startSpeed")
        .field<&ParticleSystem::startSize>("startSize")
        .field<&ParticleSystem::startColor>("startColor")
        .field<&ParticleSystem::colors>("colors")
        .field<&ParticleSystem::gravityModifier>("gravityModifier")
        .field<&ParticleSystem::shape>("shape")
        .field<&ParticleSystem::shapeRadius>("shapeRadius")
        .field<&ParticleSystem::coneAngle>("coneAngle")
        .field<&ParticleSystem::maxSpin>("maxSpin")
        .field<&ParticleSystem::stopAction>("stopAction")
        .field<&ParticleSystem::randomSeed>("randomSeed")
        .field<&ParticleSystem::material>("material")
        .method<&ParticleSystem::Play>("Play")
        .method<&ParticleSystem::Stop>("Stop")
        .method<&ParticleSystem::Clear>("Clear")
        .method<&ParticleSystem::Emit>("Emit");

    r.component<TextLabel>("TextLabel")
        .field<&TextLabel::text_>("text")
        .field<&TextLabel::color>("color")
        .field<&TextLabel::fontSize>("fontSize")
        .field<&TextLabel::faceCamera>("faceCamera")
        .field<&TextLabel::minScreenSize>("minScreenSize")
        .field<&TextLabel::maxScreenSize>("maxScreenSize")
        .field<&TextLabel::hideNearerThan>("hideNearerThan")
        .field<&TextLabel::hideFartherThan>("hideFartherThan")
        .field<&TextLabel::fadeLength>("fadeLength")
        .field<&TextLabel::badge>("badge")
        .field<&TextLabel::backingColor>("backingColor")
        .method<&TextLabel::setText>("SetText");
}

}  // namespace engine
