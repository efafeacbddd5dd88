#include "platform/core/object.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
HandleDescriber g_describer = nullptr;
}  // namespace

void SetHandleDescriber(HandleDescriber describer) {
    g_describer = describer;
}

void NullReferenceRead(const void* handle) {
    const std::string where = g_describer != nullptr ? g_describer(handle) : std::string();
    const std::string text = "null reference read: " +
                             (where.empty() ? std::string("a handle that is not an authored field") : where);
    // Straight to the error stream: the program stops before any log could be flushed.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
}

SlotList<ObjectRegistry::Slot> ObjectRegistry::slots_;
uint32_t ObjectRegistry::nextGeneration_ = 1;
size_t ObjectRegistry::live_ = 0;

ObjectId ObjectRegistry::add(Object* object) {
    const uint32_t index = slots_.add();
    // A fresh generation from one global counter: no id is ever handed out twice.
    const uint32_t generation = nextGeneration_++;
    slots_[index] = {object, generation};
    ++live_;
    return {index, generation};
}

void ObjectRegistry::remove(ObjectId id) {
    if (resolve(id) == nullptr) return;
    slots_.remove(id.index);
    --live_;
}

Object::Object() : id_(ObjectRegistry::add(this)) {}

Object::~Object() {
    ObjectRegistry::remove(id_);
}

}  // namespace engine
