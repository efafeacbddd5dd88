#include "platform/core/object.h"

#include <memory>

namespace engine {

constinit thread_local ObjectRegistry::Table* ObjectRegistry::table_ = nullptr;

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
    if (resolve(id) == nullptr) return;
    table_->slots.remove(id.index);
    --table_->live;
}

Object::Object() : id_(ObjectRegistry::add(this)) {}

Object::~Object() {
    ObjectRegistry::remove(id_);
}

}  // namespace engine
