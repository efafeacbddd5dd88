#include "presentation/register_motion_types.h"

#include "platform/data/reflect.h"
#include "presentation/align_to_ground.h"
#include "presentation/child_rename.h"
#include "presentation/drag.h"
#include "presentation/object_rotator.h"

void RegisterMotionTypes() {
    auto& r = engine::TypeRegistry::get();

    r.component<AlignToGround>("AlignToGround")
        .field<&AlignToGround::OnDemand>("OnDemand")
        .field<&AlignToGround::groundMask>("groundMask")
        .field<&AlignToGround::backLeft>("backLeft")
        .field<&AlignToGround::backRight>("backRight")
        .field<&AlignToGround::frontLeft>("frontLeft")
        .field<&AlignToGround::frontRight>("frontRight")
        .method<&AlignToGround::AlignGround>("AlignGround");

    r.enumeration<ObjectRotator::Axis>(
        "ObjectRotator.Axis",
        {{"X", ObjectRotator::Axis::X}, {"Y", ObjectRotator::Axis::Y}, {"Z", ObjectRotator::Axis::Z}});
    r.component<ObjectRotator>("ObjectRotator")
        .field<&ObjectRotator::_axis>("_axis")
        .field<&ObjectRotator::Speed>("Speed");

    using DA = Drag::Axis;
    r.enumeration<DA>("Drag.Axis", {{"X", DA::X},
                                    {"Y", DA::Y},
                                    {"Z", DA::Z},
                                    {"XY", DA::XY},
                                    {"XZ", DA::XZ},
                                    {"YZ", DA::YZ},
                                    {"YX", DA::YX},
                                    {"ZX", DA::ZX},
                                    {"ZY", DA::ZY}});
    r.component<Drag>("Drag").field<&Drag::_useAxis>("_useAxis").field<&Drag::sensitivity>("sensitivity");

    using Z = ChildRename::Zeros;
    r.enumeration<Z>("ChildRename.Zeros",
                     {{"Non_Zero", Z::Non_Zero}, {"One_Zero", Z::One_Zero}, {"Two_Zero", Z::Two_Zero}});
    r.component<ChildRename>("ChildRename")
        .field<&ChildRename::Name>("Name")
        .field<&ChildRename::zeros>("zeros")
        .method<&ChildRename::RenameAll>("RenameAll");
}
