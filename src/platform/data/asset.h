#pragma once
// Data assets: shared objects authored as files under assets/ (event channels, shared variables,
// camera behaviours, sound settings, materials, animator controllers). Each is loaded once per
// path and shared by every holder through an `AssetRef<T>`; it lives while anything holds it.
// OnEnable runs when the asset is loaded (after its fields are set), OnDisable when it is
// released, if OnEnable ran (an asset whose file had problems is dropped without either).

#include <memory>
#include <string>

#include "platform/core/object.h"

namespace engine {

class Asset : public Object {
public:
    ~Asset() override = default;
    // Path under assets/ without extension ("Events/GameState"), empty for assets made in code.
    const std::string& assetPath() const { return assetPath_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    virtual void OnEnable() {}
    virtual void OnDisable() {}

    // Runs OnEnable once; the release hook pairs it with OnDisable.
    void Enable() {
        if (enabled_) return;
        enabled_ = true;
        OnEnable();
    }
    bool isEnabled() const { return enabled_; }

private:
    friend class AssetDatabase;
    std::string assetPath_;
    std::string name_;
    bool enabled_ = false;
};

template <class T>
using AssetRef = std::shared_ptr<T>;

// Wraps a freshly made asset so that its OnDisable runs when the last holder lets it go.
template <class T>
AssetRef<T> WithReleaseHook(std::shared_ptr<T> made) {
    T* raw = made.get();
    return AssetRef<T>(raw, [keep = std::move(made)](T* asset) mutable {
        if (asset->Asset::isEnabled()) asset->OnDisable();
        keep.reset();
    });
}

// Makes an asset in code (tests, defaults), running its OnEnable like a loaded one.
template <class T, class... Args>
AssetRef<T> CreateAsset(Args&&... args) {
    auto asset = WithReleaseHook(std::make_shared<T>(std::forward<Args>(args)...));
    asset->Asset::Enable();
    return asset;
}

}  // namespace engine
