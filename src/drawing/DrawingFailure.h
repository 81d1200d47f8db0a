#pragma once
// A statement of a drawing that cannot be carried out. It never leaves the
// drawing: the drawing's failure rule answers it (Yes, No or Cancel).
#include <string>

namespace kestro {

struct DrawingFailure {
    int number = 0;
    std::string description;
};

namespace drawing {
inline const DrawingFailure Overflow{6, "Overflow"};
inline const DrawingFailure SubscriptOutOfRange{9, "Subscript out of range"};
inline const DrawingFailure DivisionByZero{11, "Division by zero"};
} // namespace drawing

} // namespace kestro
