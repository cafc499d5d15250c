#pragma once
// The calculations were written for a platform that raised on a floating-point division by zero
// or an invalid operation and so ended the handler. C++ silently yields inf/NaN instead; these
// helpers restore the raise at the places that compute, without process-wide FP traps.
#include <cmath>
#include <stdexcept>

namespace zvk {

class ArithmeticError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Message texts the error box shows for each kind of arithmetic fault.
inline constexpr const char* kDivisionByZero = "Floating point division by zero";
inline constexpr const char* kInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kOverflow = "Floating point overflow";

// Throws when a computed value is not finite.
inline double checked(double value)
{
    if (std::isnan(value))
        throw ArithmeticError(kInvalidOperation);
    if (std::isinf(value))
        throw ArithmeticError(kOverflow);
    return value;
}

// a × b, a + b and a − b. A step that overflows is a fault even where a later step would bring the value
// back into range.
inline double cmul(double a, double b) { return checked(a * b); }
inline double cadd(double a, double b) { return checked(a + b); }
inline double csub(double a, double b) { return checked(a - b); }

// a / b; 0/0 is an invalid operation, x/0 a division by zero.
inline double cdiv(double a, double b)
{
    if (b == 0.0)
        throw ArithmeticError(a == 0.0 || std::isnan(a) ? kInvalidOperation : kDivisionByZero);
    return checked(a / b);
}

inline double csqrt(double x)
{
    if (x < 0.0 || std::isnan(x))
        throw ArithmeticError(kInvalidOperation);
    return std::sqrt(x);
}

inline double cln(double x)
{
    if (!(x > 0.0))
        throw ArithmeticError(kInvalidOperation);
    return std::log(x);
}

}  // namespace zvk
