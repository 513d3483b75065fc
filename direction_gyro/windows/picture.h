// The picture of the direction-gyro main windows: at the left the kinematic diagram of
// the frame angles and the rotor's momentum in the fixed and the rotor axes, at
// the right the gimbal with its numbered frames and rotor, its three axes (spin,
// inner frame, outer frame) at right angles as the scene has them, the
// centre-of-mass offset and the gravity arrow.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

namespace direction_gyro {

// Where the program's rotor axis lies in the picture: horizontal in the orthodromy
// indicator, vertical in the gyro-pendulum, whose centre of mass hangs below the
// support.
enum class RotorAxis { horizontal, vertical };

// Each axis of the gimbal drawn in its own colour.
inline const QColor kSpinAxisColour(170, 0, 170);
inline const QColor kInnerAxisColour(0, 140, 140);
inline const QColor kOuterAxisColour(0, 90, 220);

void drawInstrumentPicture(QPainter& p, const QRect& area, RotorAxis rotorAxis);

} // namespace direction_gyro
