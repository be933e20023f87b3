#include "WheelSteps.h"

namespace nuvask::map {

int WheelSteps::add(int delta)
{
    if ((delta > 0 && m_rest < 0) || (delta < 0 && m_rest > 0))
        m_rest = 0;
    m_rest += delta;
    // Division rounds towards zero: the rest keeps the sign of the turn.
    const int steps = m_rest / kWheelUnitsPerStep;
    m_rest -= steps * kWheelUnitsPerStep;
    return steps;
}

} // namespace nuvask::map
