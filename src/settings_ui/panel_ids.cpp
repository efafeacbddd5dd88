#include "settings_ui/panel_ids.h"

std::string PanelName(PanelIDs id) {
    switch (id) {
        case PanelIDs::Camera:
            return "Camera";
        case PanelIDs::Control:
            return "Control";
        case PanelIDs::Default1:
            return "Default1";
        case PanelIDs::Default2:
            return "Default2";
        case PanelIDs::Default3:
            return "Default3";
        case PanelIDs::Default4:
            return "Default4";
        case PanelIDs::Default5:
            return "Default5";
    }
    return std::to_string(static_cast<int>(id));
}
