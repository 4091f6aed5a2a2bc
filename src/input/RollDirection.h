// RollDirection: the four ways a die can be asked to roll, as every input names them.
#pragma once

namespace input {

enum class RollDirection { Forward, Backward, Left, Right };

} // namespace input
