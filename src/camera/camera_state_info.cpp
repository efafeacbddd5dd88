#include "camera/camera_state_info.h"

#include "platform/data/reflect.h"

void CameraStateInfo::Declare(engine::TypeBuilder<CameraStateInfo>& type) {
    type.name("CameraStateInfo").FIELD(cameraState).FIELD(gameState);
}
