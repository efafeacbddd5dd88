// Types that declare themselves: names written once, bases found whichever is registered first,
// enums whose names come from their own definition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/data/reflect.h"

namespace declare_test {

DECLARED_ENUM(Weather, Sunny, Windy = 4, Stormy, Foggy = 10);

class Body : public engine::Component {
public:
    DECLARED_NESTED_ENUM(Body, Shape, Round, Square);
    DECLARED_NESTED_FLAGS(Sides, Left = 1, Right = 2, Top = 4);

    float mass = 1.f;
    Shape shape = Shape::Round;
    std::vector<Sides> sides;
    static void Declare(engine::TypeBuilder<Body>& type) {
        type.name("DeclareTest.Body").FIELD(mass).FIELD(shape).FIELD(sides);
    }
};

class Heavy : public Body {
public:
    Weather weather() const { return weather_; }
    std::string said;
    void Say(const std::string& text) { said = text; }
    void Say(int times) { said = std::to_string(times); }
    void Shout() { said = "!"; }
    static void Declare(engine::TypeBuilder<Heavy>& type) {
        type.name("DeclareTest.Heavy")
            .base<Body>()
            .FIELD_AS(weather_, "weather")
            .METHOD_TAKING(Say, const std::string&)
            .METHOD_AS(Shout, "Yell");
    }

private:
    Weather weather_ = Weather::Sunny;
};

std::vector<std::pair<std::string, int>> Values(const engine::EnumInfo* e) {
    return e != nullptr ? e->values : std::vector<std::pair<std::string, int>>{};
}

TEST(Declare, ADerivedTypeDeclaredBeforeItsBaseFindsItOnceTheBaseIsDeclared) {
    engine::TypeRegistry& r = engine::TypeRegistry::get();
    r.declare<Heavy>();
    const engine::TypeInfo* heavy = r.find("DeclareTest.Heavy");
    ASSERT_NE(heavy, nullptr);
    EXPECT_EQ(heavy->base, nullptr) << "the base is not declared yet";
    EXPECT_EQ(r.unresolvedBases().size(), 1u);

    r.declare<Body>();
    ASSERT_NE(heavy->base, nullptr);
    EXPECT_EQ(heavy->base->name, "DeclareTest.Body");
    EXPECT_TRUE(r.unresolvedBases().empty());
    std::vector<std::string> fields;
    for (const engine::FieldInfo* f : heavy->allFields()) fields.push_back(f->name);
    EXPECT_EQ(fields, (std::vector<std::string>{"mass", "shape", "sides", "weather"}));
    EXPECT_EQ(heavy->kind, engine::TypeKind::Component);
    EXPECT_NE(heavy->createComponent, nullptr);

    r.declare<Heavy, Body>();  // Declaring again keeps the first declarations.
    EXPECT_EQ(r.find("DeclareTest.Heavy"), heavy);
    EXPECT_EQ(heavy->fields.size(), 1u);
}

TEST(Declare, FieldsAndMethodsBindTheMembersTheyName) {
    engine::TypeRegistry& r = engine::TypeRegistry::get();
    r.declare<Body, Heavy>();
    const engine::TypeInfo* heavy = r.find("DeclareTest.Heavy");
    ASSERT_NE(heavy, nullptr);
    Heavy h;
    const engine::FieldInfo* weather = heavy->findField("weather");
    ASSERT_NE(weather, nullptr);
    *static_cast<Weather*>(weather->address(&h)) = Weather::Stormy;
    EXPECT_EQ(h.weather(), Weather::Stormy) << "the data name reaches the private member it was given for";

    EXPECT_TRUE(engine::CallMethod(h, "Say", engine::CallArg(std::string("hello"))));
    EXPECT_EQ(h.said, "hello");
    EXPECT_FALSE(engine::CallMethod(h, "Say", engine::CallArg(3))) << "only the string overload is bound";
    EXPECT_TRUE(engine::CallMethod(h, "Yell", engine::CallArg()));
    EXPECT_EQ(h.said, "!");
    EXPECT_FALSE(engine::CallMethod(h, "Shout", engine::CallArg())) << "bound under its data name only";
}

TEST(Declare, EnumsTakeTheirNamesAndValuesFromTheirDefinition) {
    engine::TypeRegistry& r = engine::TypeRegistry::get();
    r.declare<Body, Heavy>();
    using Names = std::vector<std::pair<std::string, int>>;
    const engine::EnumInfo* weather = r.findEnum(typeid(Weather));
    ASSERT_NE(weather, nullptr);
    EXPECT_EQ(weather->name, "Weather");
    EXPECT_EQ(Values(weather), (Names{{"Sunny", 0}, {"Windy", 4}, {"Stormy", 5}, {"Foggy", 10}}));
    EXPECT_EQ(static_cast<int>(Weather::Stormy), 5);

    const engine::EnumInfo* shape = r.findEnum(typeid(Body::Shape));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->name, "Body.Shape");
    EXPECT_EQ(Values(shape), (Names{{"Round", 0}, {"Square", 1}}));

    // Flags (here the elements of a list) are named by their set flags.
    const engine::EnumInfo* sides = r.findEnum(typeid(Body::Sides));
    ASSERT_NE(sides, nullptr);
    EXPECT_EQ(sides->name, "Sides");
    EXPECT_EQ(Values(sides), (Names{{"Nothing", 0},
                                    {"Left", 1},
                                    {"Right", 2},
                                    {"Left, Right", 3},
                                    {"Top", 4},
                                    {"Left, Top", 5},
                                    {"Right, Top", 6},
                                    {"Left, Right, Top", 7}}));
}

}  // namespace declare_test
