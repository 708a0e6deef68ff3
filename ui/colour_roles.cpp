/*
 * Looks the role's pair up in the colour table and hands it to the platform.
 */
#include "ui/colour_roles.h"

#include "platform/screen.h"

namespace kinreach::ui {

void UseColours(ColourRole role) {
  const ColourPair colours = ColoursOf(role);
  platform::SetColours(colours.fore, colours.back);
}

}  // namespace kinreach::ui
