#include "platform/core/object.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace engine {

namespace {
// Process-wide (code, not state of a run): every world's data layer installs the same one, so
// worlds starting on two threads at once may both write it.
std::atomic<HandleDescriber> g_describer{nullptr};
}  // namespace

void SetHandleDescriber(HandleDescriber describer) {
    g_describer.store(describer, std::memory_order_relaxed);
}

void NullReferenceRead(const void* handle) {
    const HandleDescriber describer = g_describer.load(std::memory_order_relaxed);
    const std::string where = describer != nullptr ? describer(handle) : std::string();
    const std::string text = "null reference read: " +
                             (where.empty() ? std::string("a handle that is not an authored field") : where);
    // Straight to the error stream: the program stops before any log could be flushed.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
}

constinit thread_local ObjectRegistry::Table* ObjectRegistry::table_ = nullptr;
constinit thread_local int ObjectRegistry::unregistered_ = 0;

ObjectRegistry::Table& ObjectRegistry::table() {
    // Owned here and released when the thread ends; objects going after that find no table.
    struct Owner {
        std::unique_ptr<Table> table;
        ~Owner() { table_ = nullptr; }
    };
    static thread_local Owner owner;
    if (table_ == nullptr) {
        owner.table = std::make_unique<Table>();
        table_ = owner.table.get();
    }
    return *table_;
}

ObjectId ObjectRegistry::add(Object* object) {
    Table& t = table();
    const uint32_t index = t.slots.add();
    // A fresh generation from one counter: no id is ever handed out twice on a thread.
    const uint32_t generation = t.nextGeneration++;
    t.slots[index] = {object, generation};
    ++t.live;
    return {index, generation};
}

void ObjectRegistry::remove(ObjectId id) {
    if (!id || resolve(id) == nullptr) return;
    table_->slots.remove(id.index);
    --table_->live;
}

Object::Object() : id_(ObjectRegistry::registering() ? ObjectRegistry::add(this) : ObjectId{}) {}

Object::~Object() {
    ObjectRegistry::remove(id_);
}

}  // namespace engine
