#include "platform/core/object.h"

namespace engine {

std::vector<ObjectRegistry::Slot> ObjectRegistry::slots_;
std::vector<uint32_t> ObjectRegistry::free_;
uint32_t ObjectRegistry::nextGeneration_ = 1;
size_t ObjectRegistry::live_ = 0;

ObjectId ObjectRegistry::add(Object* object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    // A fresh generation from one global counter: no id is ever handed out twice.
    const uint32_t generation = nextGeneration_++;
    slots_[index] = {object, generation};
    ++live_;
    return {index, generation};
}

void ObjectRegistry::remove(ObjectId id) {
    if (resolve(id) == nullptr) return;
    slots_[id.index] = {};
    free_.push_back(id.index);
    --live_;
}

Object::Object() : id_(ObjectRegistry::add(this)) {}

Object::~Object() { ObjectRegistry::remove(id_); }

}  // namespace engine
