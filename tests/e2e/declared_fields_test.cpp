// Every shipped data file against the types' own declarations: each field the data sets (records
// inside fields included) is declared by its type, each type the data names is declared and of
// the kind its place needs, and each method a response list calls is bound on the component it
// names. A type whose declaration lost a field the data uses is reported with all such fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "game_types.h"
#include "platform/app/register_engine_types.h"
#include "platform/data/data_errors.h"
#include "platform/data/json_io.h"
#include "platform/data/reflect.h"

namespace {

namespace fs = std::filesystem;
using engine::FieldKind;
using engine::Json;
using engine::TypeInfo;
using engine::TypeKind;

const fs::path kAssets = fs::path(LANECLASH_SOURCE_DIR) / "assets";

// What the shipped data asks of the declarations, gathered file by file.
class DataWalk {
public:
    explicit DataWalk(const engine::TypeRegistry& registry) : registry_(registry) {}

    void file(const fs::path& path) {
        const std::string name = fs::relative(path, kAssets).generic_string();
        engine::DataErrors errors;
        const auto json = engine::ReadJsonFile(path, name, errors);
        ASSERT_TRUE(json.has_value()) << errors.text();
        file_ = name;
        if (name.ends_with(".scene.json")) {
            for (const Json& object : json->value("objects", Json::array())) this->object(object);
        } else if (name.ends_with(".template.json")) {
            object(*json);
        } else if (name.ends_with(".asset.json")) {
            const TypeInfo* type = typeNamed(json->value("type", ""), TypeKind::Asset);
            if (type != nullptr && json->contains("fields")) fields(*type, json->at("fields"));
        }
    }

    // Fields the data sets that their type does not declare, by type.
    std::map<std::string, std::set<std::string>> undeclaredFields;
    // Types the data names that are not declared, or not of the kind their place needs.
    std::set<std::string> badTypes;
    // "Component.Method" calls whose component binds no such method.
    std::set<std::string> unboundCalls;
    // Declared fields the data sets, by type (to show the walk reached them).
    std::map<std::string, std::set<std::string>> usedFields;

private:
    const TypeInfo* typeNamed(const std::string& name, TypeKind kind) {
        const TypeInfo* type = registry_.find(name);
        if (type == nullptr || type->kind != kind) {
            badTypes.insert(name + " (" + file_ + ")");
            return nullptr;
        }
        return type;
    }

    void object(const Json& object) {
        if (!object.is_object()) return;
        components(object);
        for (const Json& child : object.value("children", Json::array())) this->object(child);
        if (object.contains("overrides"))
            for (const auto& [path, changes] : object.at("overrides").items()) components(changes);
    }

    void components(const Json& object) {
        for (const Json& component : object.value("components", Json::array())) {
            const TypeInfo* type = typeNamed(component.value("type", ""), TypeKind::Component);
            if (type != nullptr && component.contains("fields")) fields(*type, component.at("fields"));
        }
    }

    void fields(const TypeInfo& type, const Json& fields) {
        for (const auto& [name, value] : fields.items()) {
            const engine::FieldInfo* field = type.findField(name);
            if (field == nullptr) {
                undeclaredFields[type.name].insert(name);
                continue;
            }
            usedFields[type.name].insert(name);
            this->value(*field->type, value);
        }
    }

    void value(const engine::ValueType& type, const Json& value) {
        switch (type.kind) {
            case FieldKind::Record:
                if (const TypeInfo* record = registry_.find(*type.targetType); record && value.is_object())
                    fields(*record, value);
                break;
            case FieldKind::List:
                if (value.is_array())
                    for (const Json& element : value) this->value(*type.element, element);
                break;
            case FieldKind::Response:
                if (value.is_array())
                    for (const Json& call : value) this->call(call);
                break;
            default:
                break;
        }
    }

    void call(const Json& call) {
        if (!call.is_object() || !call.contains("method")) return;
        const std::string component = call.value("component", "");
        if (component == "GameObject") return;  // The object's own calls (SetActive), not a type's.
        const TypeInfo* type = typeNamed(component, TypeKind::Component);
        const std::string method = call.at("method").get<std::string>();
        if (type != nullptr && type->findMethod(method) == nullptr)
            unboundCalls.insert(component + "." + method);
    }

    const engine::TypeRegistry& registry_;
    std::string file_;
};

std::string Joined(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

TEST(DeclaredFields, EveryShippedFileSetsOnlyDeclaredFieldsAndCallsOnlyBoundMethods) {
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    const engine::TypeRegistry& registry = engine::TypeRegistry::get();
    EXPECT_TRUE(registry.unresolvedBases().empty())
        << "declared bases never registered: " << registry.unresolvedBases().front();

    DataWalk walk(registry);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !name.ends_with(".json") || name == "ProjectSettings.json") continue;
        walk.file(entry.path());
        ++files;
    }
    ASSERT_GT(files, 50) << "the walk found the shipped files";

    for (const auto& [type, names] : walk.undeclaredFields)
        ADD_FAILURE() << type << " does not declare " << Joined(names) << ", which the data sets";
    EXPECT_TRUE(walk.badTypes.empty()) << "undeclared or misplaced types: " << Joined(walk.badTypes);
    EXPECT_TRUE(walk.unboundCalls.empty()) << "calls of unbound methods: " << Joined(walk.unboundCalls);

    // The walk reached the crowd, gate and record fields the level data is made of.
    EXPECT_TRUE(walk.usedFields["PlayerController"].contains("IsPlayer"));
    EXPECT_TRUE(walk.usedFields["Gate"].contains("Quantity"));
    EXPECT_TRUE(walk.usedFields["Sound"].contains("audioClip")) << "records inside a list";
}

}  // namespace
